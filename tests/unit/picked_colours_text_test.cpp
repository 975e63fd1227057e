/*
 * Pins the exact UTF-16 text that PickedColoursText builds from four colours: slots 1 to 3 give
 * the first three lines, slot 0 gives the last, and each line is a label, a tab, # with six hex
 * digits, and CR LF.
 */
#include "app/picked_colours_text.h"

#include <gtest/gtest.h>

TEST(PickedColoursText, ListsTheDefaultsInPanelOrder) {
    Rgb colours[4];
    SetDefaultPickedColours(colours);
    EXPECT_EQ(PickedColoursText(colours),
              u"\u8272\uff11\t#FAFAFA\r\n"
              u"\u8272\uff12\t#AAAAAA\r\n"
              u"\u8272\uff13\t#5A5A5A\r\n"
              u"\u80cc\u666f\t#DCDCDC\r\n");
}

// Every slot and every channel distinct, so a swapped slot or channel shows.
TEST(PickedColoursText, TakesEachLineFromItsSlotInRedGreenBlueOrder) {
    const Rgb colours[4] = {{0x01, 0x02, 0x03}, {0xAB, 0xCD, 0xEF}, {0x10, 0x20, 0x30}, {0xFE, 0x7F, 0x80}};
    EXPECT_EQ(PickedColoursText(colours),
              u"\u8272\uff11\t#ABCDEF\r\n"
              u"\u8272\uff12\t#102030\r\n"
              u"\u8272\uff13\t#FE7F80\r\n"
              u"\u80cc\u666f\t#010203\r\n");
}

TEST(PickedColoursText, WritesTwoUpperCaseDigitsPerChannel) {
    struct Case {
        Rgb colour;
        const char16_t* hex;
    };
    const Case cases[] = {
        {{0, 0, 0}, u"#000000"},      {{255, 255, 255}, u"#FFFFFF"}, {{9, 10, 15}, u"#090A0F"},
        {{16, 159, 160}, u"#109FA0"}, {{250, 10, 90}, u"#FA0A5A"},
    };
    for (const Case& c : cases) {
        // Only slot 1 varies, because it supplies the first line; comparing up to the first CR
        // leaves the other three lines out, so a failure points at the digits alone.
        const Rgb colours[4] = {{0, 0, 0}, c.colour, {0, 0, 0}, {0, 0, 0}};
        const std::u16string text = PickedColoursText(colours);
        EXPECT_EQ(text.substr(0, text.find(u'\r')), std::u16string(u"\u8272\uff11\t") + c.hex);
    }
}
