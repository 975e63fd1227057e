// Reading pasted text into the picked-colour slots.
#include "app/picked_colours_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Serves the failure messages only: lists each slot's colour, or that the slot is kept.
std::string Describe(const PastedColours& colours) {
    std::string text;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        text += " slot " + std::to_string(slot) + ": ";
        if (!colours[slot]) {
            text += "kept";
            continue;
        }
        text += std::to_string(colours[slot]->r) + "," + std::to_string(colours[slot]->g) + "," +
                std::to_string(colours[slot]->b);
    }
    return text;
}

testing::AssertionResult SameEffect(const PastedColours& actual, const PastedColours& expected) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        // Two slots agree when both are empty or both hold the same colour. Comparing has_value
        // first means that once actual holds a colour, expected does too, so both can be
        // dereferenced. The optionals are not compared directly, as std::optional's own == would
        // not find the operator defined in this namespace.
        const bool same = actual[slot].has_value() == expected[slot].has_value() &&
                          (!actual[slot] || *actual[slot] == *expected[slot]);
        if (!same) return testing::AssertionFailure() << "got" << Describe(actual) << "; want" << Describe(expected);
    }
    return testing::AssertionSuccess();
}

constexpr int rotate = rotateMode;
// Modes 0 to 3 are slot numbers as well; rotate has to be mapped to a slot before it can index
// anything.
constexpr int allModes[] = {0, 1, 2, 3, rotate};

// What a text does. A colour alone goes into the slot of the pick mode, and
// into colour 1 in rotate mode; a palette does the same in every mode; a
// rejected text does nothing anywhere.
struct Effect {
    // Tells which of the two fields below counts: alone for Alone, palette for Palette, neither
    // for Rejected.
    enum Kind { Alone, Palette, Rejected } kind;
    Rgb alone;
    PastedColours palette;

    // Starts with every slot empty, which is already the answer for a rejected text. For a colour
    // alone one slot is filled: mode 2 fills slot 2, rotate mode the first colour slot.
    PastedColours InMode(int mode) const {
        PastedColours colours;
        if (kind == Alone) colours[mode == rotate ? firstColourSlot : mode] = alone;
        if (kind == Palette) colours = palette;
        return colours;
    }
};

Effect AloneOf(Rgb colour) {
    return {Effect::Alone, colour, {}};
}

// Slots in the order background, colour 1, colour 2, colour 3.
Effect PaletteOf(std::optional<Rgb> background, std::optional<Rgb> colour1, std::optional<Rgb> colour2,
                 std::optional<Rgb> colour3) {
    return {Effect::Palette, {}, {background, colour1, colour2, colour3}};
}

const Effect rejected = {Effect::Rejected, {}, {}};
// An empty slot in an expected palette: the paste leaves that slot's colour as it was.
constexpr std::nullopt_t kept = std::nullopt;

struct Case {
    const char* name;
    // A string object rather than a pointer, so that a text can hold a NUL: the last row is seven
    // characters and a NUL, eight in all.
    std::u16string text;
    Effect effect;
};

// The labels are 色 with a digit from 1 to 3, full-width or ASCII, and 背景 for the background. Most
// colours alone spell the same 250, 10, 90: the COLORREF 0x005A0AFA has blue 5A, green 0A and red
// FA from the top down, and the unit list gives 0.980 * 255 = 249.9, rounded to 250. #F05 doubles
// each digit, so 5 becomes 0x55 = 85. In hsl(120, 100%, 25%) green is 0.5 * 255 = 127.5, rounded
// to 128.
const Case cases[] = {
    // One colour alone.
    {"with #", u"#FA0A5A", AloneOf({250, 10, 90})},
    {"without #, lower case", u"fa0a5a", AloneOf({250, 10, 90})},
    {"every digit, mixed case", u"#0189aF", AloneOf({0x01, 0x89, 0xAF})},
    {"white space around", u"  \t#abcdef\r\n", AloneOf({0xAB, 0xCD, 0xEF})},
    {"ideographic spaces around", u"\u3000000000\u3000", AloneOf({0, 0, 0})},
    {"blank lines around", u"\r\n\nFFFFFF\r\n\r\n", AloneOf({255, 255, 255})},
    {"#RGB", u"#F05", AloneOf({255, 0, 85})},
    {"rgb()", u" rgb(250, 10, 90)\r\n", AloneOf({250, 10, 90})},
    {"a byte list", u"250, 10, 90", AloneOf({250, 10, 90})},
    {"hsl(), rounded", u"hsl(340, 96%, 51%)", AloneOf({250, 10, 90})},
    {"oklch()", u"oklch(62.89% 0.2486 13.76)", AloneOf({250, 10, 90})},
    {"a unit list", u"\t0.980, 0.039, 0.353\n", AloneOf({250, 10, 90})},
    {"a COLORREF", u"0x005A0AFA", AloneOf({250, 10, 90})},

    // Palettes.
    {"the copied text",
     u"\u8272\uff11\t#ABCDEF\r\n\u8272\uff12\t#102030\r\n\u8272\uff13\t#FE7F80\r\n\u80cc\u666f\t#010203\r\n",
     PaletteOf(Rgb{1, 2, 3}, Rgb{0xAB, 0xCD, 0xEF}, Rgb{0x10, 0x20, 0x30}, Rgb{0xFE, 0x7F, 0x80})},
    {"ASCII digits, LF, any order, any white space, no #",
     u"\u80cc\u666f\u3000a0b0c0\n\u8272"
     u"3  #000001\n\u8272"
     u"1\t \t#FFFFFF\n\u8272"
     u"2 123456",
     PaletteOf(Rgb{0xA0, 0xB0, 0xC0}, Rgb{255, 255, 255}, Rgb{0x12, 0x34, 0x56}, Rgb{0, 0, 1})},
    {"only the background", u"\u80cc\u666f #010203\n", PaletteOf(Rgb{1, 2, 3}, kept, kept, kept)},
    {"every notation after a label",
     u"\u8272\uff11\trgb(250, 10, 90)\r\n\u8272\uff12 0.000, 0.502, 1.000\r\n\u8272\uff13\u3000oklch(62.80% 0.2577 "
     u"29.23)\r\n\u80cc\u666f 0x00030201\r\n",
     PaletteOf(Rgb{1, 2, 3}, Rgb{250, 10, 90}, Rgb{0, 128, 255}, Rgb{255, 0, 0})},
    {"hsl() and a byte list after labels",
     u"\u8272"
     u"2 hsl(120, 100%, 25%)\n\u8272"
     u"3 1, 2, 3\n",
     PaletteOf(kept, kept, Rgb{0, 128, 0}, Rgb{1, 2, 3})},
    {"one line without its line end", u"\u8272\uff11\t#FFFFFF", PaletteOf(kept, Rgb{255, 255, 255}, kept, kept)},
    {"blank lines between and white space around lines",
     u"\r\n  \u8272\uff12\t#102030  \r\n \t\u3000\r\n\r\n\u8272"
     u"3 405060\r\n\r\n",
     PaletteOf(kept, kept, Rgb{0x10, 0x20, 0x30}, Rgb{0x40, 0x50, 0x60})},

    // Rejected.
    {"empty", u"", rejected},
    {"blank", u" \r\n\t\u3000\n", rejected},
    {"other text", u"hello", rejected},
    {"five digits", u"#FFFFF", rejected},
    {"seven digits", u"#FFFFFFF", rejected},
    {"two #", u"##FFFFFF", rejected},
    {"not hex", u"#GG0000", rejected},
    {"space after #", u"# FFFFFF", rejected},
    {"the panel's hex text", u"FF FF FF", rejected},
    {"full-width digits", u"#\uff26\uff26\uff26\uff26\uff26\uff26", rejected},
    {"two colours alone", u"#FFFFFF #000000", rejected},
    {"two colours on two lines", u"#FFFFFF\r\n#000000\r\n", rejected},
    {"a label twice", u"\u8272\uff11\t#FFFFFF\r\n\u8272\uff11\t#000000\r\n", rejected},
    {"a slot named in both spellings",
     u"\u8272\uff11 #FFFFFF\n\u8272"
     u"1 #000000\n",
     rejected},
    {"no such label", u"\u8272\uff14\t#FFFFFF", rejected},
    {"colour 0",
     u"\u8272"
     u"0\t#FFFFFF",
     rejected},
    {"a longer label", u"\u80cc\u666f\u8272\t#FFFFFF", rejected},
    {"no white space after the label", u"\u8272\uff11#FFFFFF", rejected},
    {"a label without a colour", u"\u8272\uff11\t\r\n", rejected},
    {"a label alone", u"\u8272\uff11", rejected},
    {"one bad colour among good ones", u"\u8272\uff11\t#FFFFFF\r\n\u8272\uff12\t#FFFFF\r\n", rejected},
    {"more after the colour", u"\u8272\uff11\t#FFFFFF extra", rejected},
    {"a colour line among labelled lines", u"\u8272\uff11\t#FFFFFF\r\n#000000\r\n", rejected},
    {"CR alone does not end a line", u"\u8272\uff11\t#FFFFFF\r\u8272\uff12\t#000000", rejected},
    {"a channel above 255", u"rgb(256, 0, 0)", rejected},
    {"a unit above 1", u"1.001, 0, 0", rejected},
    {"oklch() outside the gamut", u"oklch(90% 0.4 150)", rejected},
    {"a saturation above 100%", u"hsl(10, 101%, 50%)", rejected},
    {"a COLORREF with a top byte", u"0x015A0AFA", rejected},
    {"a palette line out of range", u"\u8272\uff11\t#FFFFFF\r\n\u8272\uff12\trgb(0, 0, 300)\r\n", rejected},
    {"a NUL after the colour", std::u16string(u"#FFFFFF\0", 8), rejected},
};

}  // namespace

TEST(ReadPastedColours, TextsAndWhatTheyDoInEveryMode) {
    for (const Case& c : cases) {
        for (int mode : allModes) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            // A rejection has no sign of its own: it is a result with all slots empty, the same as
            // the expectation for a rejected text.
            EXPECT_TRUE(SameEffect(ReadPastedColours(c.text, mode), c.effect.InMode(mode)));
        }
    }
}

TEST(ReadPastedColours, TheCopiedTextGivesBackAllFourColours) {
    // Each row is in slot order, background first, as PickedColoursText takes it. Since the copied
    // text is labelled, the result must not depend on the mode.
    const Rgb sets[][4] = {
        {{220, 220, 220}, {250, 250, 250}, {170, 170, 170}, {90, 90, 90}},
        {{0x01, 0x02, 0x03}, {0xAB, 0xCD, 0xEF}, {0x10, 0x20, 0x30}, {0xFE, 0x7F, 0x80}},
        {{0, 0, 0}, {255, 255, 255}, {0x45, 0x67, 0x89}, {0x00, 0xFF, 0x00}},
    };
    for (const auto& colours : sets) {
        for (int mode : allModes) {
            const PastedColours pasted = ReadPastedColours(PickedColoursText(colours), mode);
            EXPECT_TRUE(SameEffect(pasted, {colours[0], colours[1], colours[2], colours[3]})) << "mode " << mode;
        }
    }
}

TEST(ReadPastedColours, TakesTextsOfUpTo4096Characters) {
    const std::u16string colour = u"#123456";
    const std::u16string palette = u"\u80cc\u666f\t#123456\r\n";
    for (const std::u16string& text : {colour, palette}) {
        // Trailing blanks do not change what a text means, so the length alone decides. The room
        // left is measured with PastedLength, not size: the palette line has 12 characters but
        // counts 11, because its CR LF is one, and so gets 4,085 blanks.
        const std::u16string longest = text + std::u16string(pastedTextLimit - PastedLength(text), u' ');
        ASSERT_EQ(PastedLength(longest), 4096u);
        // In mode 0 a colour alone goes to the background, the slot the palette line names, so one
        // expectation serves both texts.
        EXPECT_TRUE(SameEffect(ReadPastedColours(longest, 0), {Rgb{0x12, 0x34, 0x56}, kept, kept, kept}));
        EXPECT_TRUE(SameEffect(ReadPastedColours(longest + u" ", 0), {}));
    }
}

// The limit counts each CR LF as one character, so that a palette of 4,096
// characters with LF line ends still pastes once Wine has made them CR LF;
// a lone CR or LF still counts as one.
TEST(ReadPastedColours, CountsEachCrLfAsOneCharacter) {
    std::u16string lf = u"\u80cc\u666f #654321\n";  // 背景 #654321
    // Fills up with line ends to 4,095, one below the limit, so that the two blanks added further
    // down bring the count to 4,097.
    lf.resize(pastedTextLimit - 1, u'\n');
    std::u16string crlf;
    for (char16_t c : lf) crlf += c == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, c);
    // Makes sure that the CR LF text would be too long if each character counted; otherwise its
    // acceptance would prove nothing.
    ASSERT_GT(crlf.size(), pastedTextLimit);
    EXPECT_EQ(PastedLength(crlf), lf.size());
    // Counted as CR, CR LF, LF, CR.
    EXPECT_EQ(PastedLength(u"\r\r\n\n\r"), 4u);
    for (const std::u16string& text : {lf, crlf}) {
        EXPECT_TRUE(SameEffect(ReadPastedColours(text, 0), {Rgb{0x65, 0x43, 0x21}, kept, kept, kept}));
        EXPECT_TRUE(SameEffect(ReadPastedColours(text + u"  ", 0), {}));
    }
}

TEST(RefusedPasteText, SaysNoColourAndQuotesTheTextsStart) {
    // Japanese for "cannot be read as a colour".
    const std::u16string notAColour = u"\u8272\u3068\u3057\u3066\u8aad\u3081\u307e\u305b\u3093";
    const std::u16string fortyOnes(40, u'1');
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string quoted;  // empty for none
    };
    // A quote is trimmed, and each control character becomes one blank, so CR LF leaves two. After
    // forty characters it is cut and "..." added. In the last row 39 letters and a surrogate pair
    // make 41 UTF-16 units; a cut at 40 units would leave half a pair, so the whole pair is kept
    // and only the z goes.
    const Case cases[] = {
        {"no text", u"", u""},
        {"blanks only", u" \r\n\t", u""},
        {"short", u"hello", u"hello"},
        {"trimmed", u"  #GGGGGG\r\n", u"#GGGGGG"},
        {"line ends and tabs as spaces",
         u"a\r\nb\tc\x01"
         u"d",
         u"a  b c d"},
        {"forty exactly", fortyOnes, fortyOnes},
        {"longer cut at forty", fortyOnes + u"2", fortyOnes + u"..."},
        {"a surrogate pair stays whole", std::u16string(39, u'x') + u"\U0001F600z",
         std::u16string(39, u'x') + u"\U0001F600..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quote stands on a second line in Japanese corner brackets; with nothing to quote,
        // that line is left out altogether.
        const std::u16string expected =
            c.quoted.empty() ? notAColour : notAColour + u"\r\n\u300c" + c.quoted + u"\u300d";
        EXPECT_TRUE(RefusedPasteText(c.text) == expected);
    }
}
