// The English texts of a system without a face for the Japanese labels: when
// they are chosen, what they say, and the room a longer label takes.
#include "common/ui_language.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas/canvas_keys.h"
#include "common/accessible_texts.h"
#include "common/control_ids.h"
#include "panel/colour_tip_text.h"
#include "panel/label_fit.h"

namespace {

// Indexed by slot: the background comes first, then colours 1 to 3. The expected names and tooltip
// below spell these values out, 250, 10, 90 as FA 0A 5A, so a change here has to be carried into
// them.
const Rgb picked[pickSlotCount] = {{220, 220, 220}, {250, 10, 90}, {0, 0, 0}, {255, 255, 255}};

}  // namespace

// English as soon as one character of the labels has no glyph in the face.
TEST(UiLanguage, EnglishOnlyWhereTheFaceLacksACharacterOfTheLabels) {
    struct Case {
        const char* face;
        std::function<bool(char16_t)> draws;
        UiLanguage language;
    };
    // Each predicate plays a face by answering whether it has a glyph for one UTF-16 unit. The
    // rows take away ever smaller parts of the Japanese set, down to a single character: 補 stands
    // only in the label 輝度補正, yet its absence alone must turn every label to English.
    const Case cases[] = {
        {"a Japanese face", [](char16_t) { return true; }, UiLanguage::japanese},
        {"a Latin face", [](char16_t c) { return c < 0x0250; }, UiLanguage::english},
        {"no glyph at all", [](char16_t) { return false; }, UiLanguage::english},
        // The kanji without the full-width digits: 色１ to 色３ would read alike.
        {"no full-width forms", [](char16_t c) { return c < 0xFF00; }, UiLanguage::english},
        {"no katakana", [](char16_t c) { return c < 0x30A0 || c > 0x30FF; }, UiLanguage::english},
        {"no 補 alone", [](char16_t c) { return c != u'\u88dc'; }, UiLanguage::english},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseUiLanguage(c.draws), c.language) << c.face;
    }
}

TEST(UiLanguage, TheCharactersAskedAreThoseOfTheLabelsEachOnce) {
    const std::u16string characters = JapaneseLabelCharacters();
    for (char16_t c :
         std::u16string(u"\u8272\uff11\uff12\uff13\u80cc\u666f\u7c92\u5ea6\uff1a\u56de\u8ee2\uff0f"
                        u"\u53cd\u6c34\u5e73\u30ab\u30c3\u30c8\u5782\u76f4\u9802\u70b9\u8f1d\u88dc\u6b63")) {
        // Equal first and last positions rule out a duplicate, but they are equal too, both npos,
        // for a character that is absent. The check after this one is therefore needed to prove
        // that it is there at all.
        EXPECT_EQ(characters.find(c), characters.rfind(c)) << "U+" << std::hex << static_cast<int>(c);
        EXPECT_NE(characters.find(c), std::u16string::npos) << "U+" << std::hex << static_cast<int>(c);
    }
}

TEST(UiLanguage, EachPanelLabelHasItsEnglishText) {
    struct Case {
        const char16_t* japanese;
        const char16_t* english;
    };
    // A null marks a text without an English counterpart. The lookup matches whole labels only, so
    // a caller has to test the result before using it.
    const Case cases[] = {
        {u"\u8272\uff11", u"Colour 1"},
        {u"\u8272\uff12", u"Colour 2"},
        {u"\u8272\uff13", u"Colour 3"},
        {u"\u80cc\u666f", u"Background"},
        {u"\u56de\u8ee2 \uff0f \u53cd\u8ee2", u"Rotate / Flip"},
        {u"\u6c34\u5e73\u30ab\u30c3\u30c8", u"Horizontal cut"},
        {u"\u5782\u76f4\u30ab\u30c3\u30c8", u"Vertical cut"},
        {u"\u9802\u70b9\u30ab\u30c3\u30c8", u"Vertex cut"},
        {u"\u8f1d\u5ea6\u88dc\u6b63", u"Brightness"},
        {u"\u7c92\u5ea6 \uff1a", u"Granularity"},
        {u"CLEAR", nullptr},
        {u"\u8272", nullptr},  // a part of a label is none
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        const char16_t* english = EnglishPanelLabel(c.japanese);
        if (!c.english) {
            EXPECT_EQ(english, nullptr);
        } else {
            // A null has to end the test here, because building a std::u16string from a null
            // pointer, as the next line would, is undefined behaviour.
            ASSERT_NE(english, nullptr);
            EXPECT_EQ(std::u16string(english), c.english);
        }
    }
    // The slots reach their texts by another route, by index instead of by label. Both languages
    // are tied to slotLabels here, so the two routes cannot drift apart unnoticed.
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        EXPECT_EQ(std::u16string(SlotLabel(slot, UiLanguage::japanese)), slotLabels[slot]);
        EXPECT_EQ(std::u16string(SlotLabel(slot, UiLanguage::english)), EnglishPanelLabel(slotLabels[slot]));
    }
}

TEST(UiLanguage, TheAccessibleNamesInEnglish) {
    struct Case {
        int id;
        const wchar_t* name;
    };
    // The names of colour controls join the slot's label to its value in picked: the hex boxes
    // give the bytes with spaces, the swatches the # form. The other controls have fixed names.
    const Case cases[] = {
        {IDC_HEX_COLOUR_1, L"Colour 1 FA 0A 5A"},
        {IDC_HEX_BACKGROUND, L"Background DC DC DC"},
        {IDC_COLOUR_SWATCH_3, L"Colour 3 swatch #FFFFFF"},
        {IDC_SWATCH_FRAME_LEFT, L"Background swatch #DCDCDC"},
        {IDC_CUT_SLIDER, L"Cut position"},
        {IDC_GRANULARITY_BOX, L"Granularity"},
        {IDC_LEVEL_TEXT, L"Cut level"},
        {IDC_LEVEL_SPIN, L"Cut level up and down"},
        {IDC_CLEAR_BUTTON, L"CLEAR (close the cut)"},
        {IDC_ROTATE_BUTTON, L""},  // named by its label
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelControlAccessibleName(c.id, picked, UiLanguage::english), c.name) << c.id;
    }
    EXPECT_EQ(CanvasAccessibleName(UiLanguage::english), L"RGB colour cube");
    // The same colour goes in on both calls. In a pick mode the value is that colour; in
    // rotateMode the mode's label takes its place and the colour does not show.
    EXPECT_EQ(CanvasAccessibleValue(1, {250, 10, 90}, UiLanguage::english), L"#FA0A5A (R 250, G 10, B 90)");
    EXPECT_EQ(CanvasAccessibleValue(rotateMode, {250, 10, 90}, UiLanguage::english), L"Rotate / Flip");
    EXPECT_EQ(CutGroupAccessibleName(UiLanguage::english), L"Cut");
    EXPECT_EQ(CanvasAccessibleDescription(UiLanguage::english),
              L"Picking: \u2190 \u2192 \u2191 \u2193 move the dot, Ctrl+\u2190 Ctrl+\u2192 Ctrl+\u2191 Ctrl+\u2193 "
              L"move 10 dots, Home goes to the centre dot, Enter Space pick its colour, Shift+Enter moves on to the "
              L"next colour. Rotate / Flip: \u2190 \u2192 \u2191 \u2193 PageUp PageDown turn, Space mirrors, Shift "
              L"turns the other way. F6 moves between the cube and the panel.");
}

TEST(UiLanguage, TheTooltipInEnglish) {
    // The tooltip derives every line from picked[1] = 250, 10, 90. For hsl, the largest and
    // smallest channels are 250 and 10, so the lightness is 260 / 510 = 51%, the saturation 240 /
    // 250 = 96% and the hue 60 * (10 - 90) / 240 = -20, which wraps to 340. The hexadecimal number
    // has red in its low byte. The contrast is taken against picked[0], and 2.91 misses even the
    // 3:1 that AA asks of large text, hence three crosses.
    EXPECT_EQ(ColourTipText(1, picked, UiLanguage::english),
              u"Colour 1\r\n"
              u"#FA0A5A\r\nFA0A5A\r\nrgb(250, 10, 90)\r\n250, 10, 90\r\nhsl(340, 96%, 51%)\r\n"
              u"oklch(62.89% 0.2486 13.76)\r\n0.980, 0.039, 0.353\r\n0x005A0AFA\r\n"
              u"Nearest name: crimson (\u0394E 0.0687)\r\n"
              u"Contrast with the background 2.91:1\r\n"
              u"Normal text AA \u00d7  AAA \u00d7  /  Large text AA \u00d7");
    // The first line ends at the carriage return of the first \r\n; without one, substr would take
    // the whole text.
    const std::u16string background = ColourTipText(backgroundSlot, picked, UiLanguage::english);
    EXPECT_EQ(background.substr(0, background.find(u'\r')), u"Background");
    EXPECT_EQ(background.find(u"Contrast"), std::u16string::npos) << "the background has no contrast line";
}

TEST(LabelFit, ALabelGrowsRightThenLeftWithinItsRoom) {
    struct Case {
        const char* what;
        Span own;
        int needed, minLeft, maxRight;
        Span grown;
    };
    // Growth uses the room on the right first and only then the left. In the fourth row the span
    // is 40 wide and needs 70: the right edge takes 20 of the missing 30, up to 100, and the left
    // edge the other 10, down to 30. Where the room runs out, the result stays narrower than
    // needed, as 10 to 100 for 200.
    const Case cases[] = {
        {"wide enough", {40, 80}, 30, 10, 100, {40, 80}},
        {"exactly wide enough", {40, 80}, 40, 10, 100, {40, 80}},
        {"to the right", {40, 80}, 50, 10, 100, {40, 90}},
        {"to the right, then the left", {40, 80}, 70, 10, 100, {30, 100}},
        {"only to the left", {40, 80}, 50, 10, 80, {30, 80}},
        {"as far as the room goes", {40, 80}, 200, 10, 100, {10, 100}},
        {"no room at all", {40, 80}, 200, 40, 80, {40, 80}},
        // Limits inside the control's own span never shrink it.
        {"limits inside its span", {40, 80}, 90, 50, 70, {40, 80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GrownSpan(c.own, c.needed, c.minLeft, c.maxRight), c.grown) << c.what;
    }
}
