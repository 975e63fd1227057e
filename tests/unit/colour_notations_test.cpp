// Colours in the notations of other tools: writing, reading back, the
// conversions behind them, WCAG contrast and the nearest CSS name.
#include "common/colour_notations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string Ascii(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

std::string Describe(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string Describe(const std::optional<Rgb>& c) {
    return c ? Describe(*c) : "nothing";
}

struct WrittenCase {
    Rgb colour;
    const char* notations[notationCount];
};

// Every notation for black, white, the six other corners, greys, colours on
// either side of the hue wrap, values exactly halfway, and the example colour.
const WrittenCase writtenCases[] = {
    {{0, 0, 0},
     {"#000000", "000000", "rgb(0, 0, 0)", "0, 0, 0", "hsl(0, 0%, 0%)", "oklch(0.00% 0.0000 0.00)",
      "0.000, 0.000, 0.000", "0x00000000"}},
    {{255, 255, 255},
     {"#FFFFFF", "FFFFFF", "rgb(255, 255, 255)", "255, 255, 255", "hsl(0, 0%, 100%)", "oklch(100.00% 0.0000 0.00)",
      "1.000, 1.000, 1.000", "0x00FFFFFF"}},
    {{255, 0, 0},
     {"#FF0000", "FF0000", "rgb(255, 0, 0)", "255, 0, 0", "hsl(0, 100%, 50%)", "oklch(62.80% 0.2577 29.23)",
      "1.000, 0.000, 0.000", "0x000000FF"}},
    {{0, 255, 0},
     {"#00FF00", "00FF00", "rgb(0, 255, 0)", "0, 255, 0", "hsl(120, 100%, 50%)", "oklch(86.64% 0.2948 142.50)",
      "0.000, 1.000, 0.000", "0x0000FF00"}},
    {{0, 0, 255},
     {"#0000FF", "0000FF", "rgb(0, 0, 255)", "0, 0, 255", "hsl(240, 100%, 50%)", "oklch(45.20% 0.3132 264.05)",
      "0.000, 0.000, 1.000", "0x00FF0000"}},
    {{255, 255, 0},
     {"#FFFF00", "FFFF00", "rgb(255, 255, 0)", "255, 255, 0", "hsl(60, 100%, 50%)", "oklch(96.80% 0.2110 109.77)",
      "1.000, 1.000, 0.000", "0x0000FFFF"}},
    {{0, 255, 255},
     {"#00FFFF", "00FFFF", "rgb(0, 255, 255)", "0, 255, 255", "hsl(180, 100%, 50%)", "oklch(90.54% 0.1546 194.77)",
      "0.000, 1.000, 1.000", "0x00FFFF00"}},
    {{255, 0, 255},
     {"#FF00FF", "FF00FF", "rgb(255, 0, 255)", "255, 0, 255", "hsl(300, 100%, 50%)", "oklch(70.17% 0.3225 328.36)",
      "1.000, 0.000, 1.000", "0x00FF00FF"}},
    {{128, 128, 128},
     {"#808080", "808080", "rgb(128, 128, 128)", "128, 128, 128", "hsl(0, 0%, 50%)", "oklch(59.99% 0.0000 0.00)",
      "0.502, 0.502, 0.502", "0x00808080"}},
    {{1, 1, 1},
     {"#010101", "010101", "rgb(1, 1, 1)", "1, 1, 1", "hsl(0, 0%, 0%)", "oklch(6.72% 0.0000 0.00)",
      "0.004, 0.004, 0.004", "0x00010101"}},
    {{250, 10, 90},
     {"#FA0A5A", "FA0A5A", "rgb(250, 10, 90)", "250, 10, 90", "hsl(340, 96%, 51%)", "oklch(62.89% 0.2486 13.76)",
      "0.980, 0.039, 0.353", "0x005A0AFA"}},
    // Just below the wrap: hsl's hue rounds to 360, which is written as 0.
    {{255, 0, 1},
     {"#FF0001", "FF0001", "rgb(255, 0, 1)", "255, 0, 1", "hsl(0, 100%, 50%)", "oklch(62.80% 0.2576 29.18)",
      "1.000, 0.000, 0.004", "0x000100FF"}},
    {{255, 0, 4},
     {"#FF0004", "FF0004", "rgb(255, 0, 4)", "255, 0, 4", "hsl(359, 100%, 50%)", "oklch(62.81% 0.2575 29.01)",
      "1.000, 0.000, 0.016", "0x000400FF"}},
    // Exactly halfway, which floating point may hold a hair below: the hues
    // 122.5 and 207.5 and the saturation 87.5% round up.
    {{0, 24, 1},
     {"#001801", "001801", "rgb(0, 24, 1)", "0, 24, 1", "hsl(123, 100%, 5%)", "oklch(18.14% 0.0593 143.72)",
      "0.000, 0.094, 0.004", "0x00011800"}},
    {{0, 39, 72},
     {"#002748", "002748", "rgb(0, 39, 72)", "0, 39, 72", "hsl(208, 100%, 14%)", "oklch(26.77% 0.0743 249.23)",
      "0.000, 0.153, 0.282", "0x00482700"}},
    {{7, 7, 105},
     {"#070769", "070769", "rgb(7, 7, 105)", "7, 7, 105", "hsl(240, 88%, 22%)", "oklch(24.67% 0.1553 267.11)",
      "0.027, 0.027, 0.412", "0x00690707"}},
    // Oklch's own wrap lies between pink and red-violet.
    {{255, 0, 128},
     {"#FF0080", "FF0080", "rgb(255, 0, 128)", "255, 0, 128", "hsl(330, 100%, 50%)", "oklch(64.53% 0.2603 2.47)",
      "1.000, 0.000, 0.502", "0x008000FF"}},
    {{255, 0, 160},
     {"#FF00A0", "FF00A0", "rgb(255, 0, 160)", "255, 0, 160", "hsl(322, 100%, 50%)", "oklch(65.58% 0.2712 352.65)",
      "1.000, 0.000, 0.627", "0x00A000FF"}},
};

TEST(ColourNotations, EveryNotationOfEachColourIsWrittenExactly) {
    for (const WrittenCase& c : writtenCases) {
        for (int n = 1; n <= notationCount; ++n) {
            SCOPED_TRACE(testing::Message() << Describe(c.colour) << " notation " << n);
            EXPECT_EQ(Ascii(ColourInNotation(c.colour, NotationOfNumber(n))), c.notations[n - 1]);
        }
    }
}

// CSS Color 4's worked examples: the HSL named-colour table and the Oklab
// reference values of the sRGB primaries and white.
TEST(ColourNotations, CssColour4ExamplesReadAsTheirColours) {
    struct Case {
        const char16_t* text;
        Rgb colour;
    };
    const Case cases[] = {
        {u"hsl(0, 100%, 50%)", {255, 0, 0}},
        {u"hsl(120deg 100% 50%)", {0, 255, 0}},
        {u"hsl(120, 100%, 25%)", {0, 128, 0}},
        {u"hsl(240, 100%, 50%)", {0, 0, 255}},
        {u"hsl(0, 0%, 50%)", {128, 128, 128}},
        {u"hsl(39, 100%, 50%)", {255, 166, 0}},
        {u"hsl(360, 100%, 50%)", {255, 0, 0}},
        {u"oklch(62.8% 0.2577 29.23)", {255, 0, 0}},
        {u"oklch(86.64% 0.2948 142.5)", {0, 255, 0}},
        {u"oklch(45.2% 0.3132 264.05)", {0, 0, 255}},
        {u"oklch(100% 0 0)", {255, 255, 255}},
        {u"oklch(0% 0 0)", {0, 0, 0}},
        {u"oklch(0.628 0.2577 29.23deg)", {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ascii(c.text));
        EXPECT_EQ(Describe(ReadColourNotation(c.text)), Describe(c.colour));
    }
}

TEST(ColourNotations, OklabOfThePrimariesMatchesTheReference) {
    const Oklab red = OklabOf({255, 0, 0});
    EXPECT_NEAR(red.l, 0.62796, 1e-4);
    EXPECT_NEAR(red.a, 0.22486, 1e-4);
    EXPECT_NEAR(red.b, 0.12585, 1e-4);
    const Oklab white = OklabOf({255, 255, 255});
    EXPECT_NEAR(white.l, 1.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
}

TEST(ColourNotations, TheTransferFunctionRoundTripsAndMeetsAtItsKnee) {
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(LinearToSrgb(SrgbToLinear(v / 255.0)), v / 255.0, 1e-12);
    }
    EXPECT_NEAR(SrgbToLinear(0.04045), 0.04045 / 12.92, 1e-7);
    EXPECT_NEAR(SrgbToLinear(0.5), 0.21404, 1e-5);
}

// The exact notations give back every colour; an even stride covers the cube
// at the sanitizers' pace, corners and edges included.
TEST(ColourNotations, ExactNotationsRoundTripEveryColour) {
    const Notation exact[] = {Notation::hashHex,  Notation::bareHex,  Notation::cssRgb,
                              Notation::byteList, Notation::unitList, Notation::colorRef};
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; ++b) {
                const Rgb colour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                for (Notation notation : exact) {
                    const std::u16string text = ColourInNotation(colour, notation);
                    const std::optional<Rgb> back = ReadColourNotation(text);
                    if (!back || !(*back == colour)) {
                        ADD_FAILURE() << Ascii(text) << " read as " << Describe(back);
                        return;
                    }
                }
            }
        }
    }
}

// At two decimals of L and H and four of C a few thousand pairs of colours
// (all bright blue-greens) share one oklch() text; the rest come back
// exactly, and a shared text gives one of the colours that write it.
TEST(ColourNotations, OklchRoundTripsToTheCopiedColour) {
    int sharedTexts = 0;
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 5) {
                const Rgb colour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                const std::u16string text = ColourInNotation(colour, Notation::cssOklch);
                const std::optional<Rgb> back = ReadColourNotation(text);
                if (!back || (!(*back == colour) && ColourInNotation(*back, Notation::cssOklch) != text)) {
                    ADD_FAILURE() << Describe(colour) << " wrote " << Ascii(text) << ", read as " << Describe(back);
                    return;
                }
                if (!(*back == colour)) ++sharedTexts;
            }
        }
    }
    // The colours that share a text are rare: far below one in a thousand.
    EXPECT_LT(sharedTexts, 52 * 86 * 52 / 1000);
}

TEST(ColourNotations, OklchReadsTheNeighbourThatWritesTheText) {
    // (0, 185, 154) lies a hair from (1, 185, 154) in Oklab, nearer to the text
    // than its neighbour only by what the text itself says.
    const Rgb colour = {0, 185, 154};
    EXPECT_EQ(Describe(ReadColourNotation(ColourInNotation(colour, Notation::cssOklch))), Describe(colour));
}

TEST(ColourNotations, WhatLiesOutsideItsRangeOrTheGamutIsRefused) {
    const char16_t* refused[] = {
        u"",
        u"#12345",
        u"#1234567",
        u"#12G456",
        u"123",  // #RGB only with its #
        u"#12",
        u"rgb(256, 0, 0)",
        u"rgb(-1, 0, 0)",
        u"rgb(1, 2)",
        u"rgb(1, 2, 3, 4)",
        u"rgb(1, 2, 3",
        u"rgb(1,, 2, 3)",
        u"rgb(1, 2, 3,)",
        u"rgba(1, 2, 3)",
        u"256, 0, 0",
        u"1, 2",
        u"1.001, 0.5, 0.5",
        u"-0.1, 0.5, 0.5",
        u"0.5, 0.5, 50%",
        u"hsl(10, 101%, 50%)",
        u"hsl(10, 50, 50)",
        u"hsl(10%, 50%, 50%)",
        u"oklch(101% 0.1 100)",
        u"oklch(1.2 0.1 100)",
        u"oklch(50% -0.1 100)",
        u"oklch(90% 0.4 150)",       // far outside the gamut
        u"oklch(62.8% 0.30 29.23)",  // red, further out than rounding takes it
        u"oklch(100% 0.05 0)",
        u"0x01000000",
        u"0x80000000",
        u"0xFFFFFFFF",
        u"0x123456789",
        u"0x",
        u"0xGG",
        u"# FA0A5A",
        u"hello",
        // A value a hair above its range, which a double would round into it.
        u"1.00000000000000001, 0, 0",
        u"rgb(255.00000000000001, 0, 0)",
        u"rgb(100.0000000000001% 0 0)",
        u"oklch(100.000000000000001% 0 0)",
        u"hsl(10, 100.1%, 50%)",
        u"hsl(10, 50%, 101%)",
        // Any alpha below 1 and an alpha of none; an alpha above 1.
        u"rgb(250 10 90 / 0.5)",
        u"rgb(250 10 90 / 0.99999999999999999999)",
        u"rgb(250 10 90 / 99.9%)",
        u"rgb(250 10 90 / none)",
        u"rgb(250 10 90 / 1.5)",
        u"rgba(250, 10, 90, 0)",
        u"hsl(340 96% 51% / 0)",
        u"hsla(340, 96%, 51%, 0.5)",
        u"oklch(50% 0.1 40 / 0.5)",
        u"#FA0A5A80",
        u"#FA0A5A00",
        u"#F058",
        u"FA0A5AFF",  // the alpha forms only with their #
        // What no tool writes.
        u"rgb(250 10 90 / 1 / 1)",
        u"rgb(250, 10, 90 / 1)",
        u"rgb(250 10 / 90)",
        u"250 10 90 / 1",
        u"hsla(340, 96%, 51%)",
        u"hsl(340deg, 96deg, 51%)",
        u"hsl(1e, 50%, 50%)",
        u"rgb(1e+, 0, 0)",
        u"oklch(50% 0.1 40%)",
        u"oklch(50% 0.1deg 40)",
        u"rgb(none none none / 0)",
    };
    for (const char16_t* text : refused) {
        SCOPED_TRACE(Ascii(text));
        EXPECT_EQ(Describe(ReadColourNotation(text)), "nothing");
    }
}

// The gamut's edge: a written oklch() may lie up to a step outside sRGB,
// which its own decimals can cause; a step and a half is outside.
TEST(ColourNotations, OklchJustPastRedIsInsideUpToAStepOutside) {
    struct Case {
        const char16_t* text;
        std::optional<Rgb> colour;
    };
    const Case cases[] = {
        {u"oklch(62.80% 0.2577 29.23)", Rgb{255, 0, 0}},  // green at -0.01 of a step
        {u"oklch(62.80% 0.2579 29.23)", Rgb{255, 0, 0}},  // green at -0.77
        {u"oklch(62.80% 0.2581 29.23)", std::nullopt},    // green at -1.52
        {u"oklch(62.80% 0.2583 29.23)", std::nullopt},    // green at -2.28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ascii(c.text));
        EXPECT_EQ(Describe(ReadColourNotation(c.text)), Describe(c.colour));
    }
}

TEST(ColourNotations, ReadsTheUsualVariantsOfEachNotation) {
    struct Case {
        const char16_t* text;
        Rgb colour;
    };
    const Case cases[] = {
        {u"#fa0a5a", {250, 10, 90}},
        {u"fA0a5A", {250, 10, 90}},
        {u"#F05", {255, 0, 85}},
        {u"#abc", {0xAA, 0xBB, 0xCC}},
        {u"RGB(250,10,90)", {250, 10, 90}},
        {u"rgb( 250 , 10 , 90 )", {250, 10, 90}},
        {u"rgb(250 10 90)", {250, 10, 90}},
        {u"250,10,90", {250, 10, 90}},
        {u"250\t10\t90", {250, 10, 90}},
        {u"1, 1, 1", {1, 1, 1}},
        {u"1.0, 0, 0.5", {255, 0, 128}},
        {u".5, .5, .5", {128, 128, 128}},
        {u"0X005a0afa", {250, 10, 90}},
        {u"0xFF", {255, 0, 0}},
        {u"HSL(340, 96%, 51%)", {250, 10, 90}},
        {u"hsl(340 96% 51%)", {250, 10, 90}},
        {u"OKLCH(62.89% 0.2486 13.76)", {250, 10, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ascii(c.text));
        EXPECT_EQ(Describe(ReadColourNotation(c.text)), Describe(c.colour));
    }
}

// hsl() is rounded to whole numbers, so it gives a colour near the copied one.
TEST(ColourNotations, HslReadsBackNearTheCopiedColour) {
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const Rgb colour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                const std::optional<Rgb> back = ReadColourNotation(ColourInNotation(colour, Notation::cssHsl));
                ASSERT_TRUE(back) << Describe(colour);
                EXPECT_LE(std::abs(back->r - r) + std::abs(back->g - g) + std::abs(back->b - b), 12)
                    << Describe(colour) << " came back as " << Describe(*back);
            }
        }
    }
}

// The WCAG 2.x definition's figures: the extremes, and the greys just either
// side of 4.5:1 against white.
TEST(ContrastRatio, MatchesTheWcagDefinition) {
    struct Case {
        Rgb a, b;
        double ratio;
        const char* shown;
        ContrastVerdicts verdicts;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0, "21.00", {true, true, true}},
        {{255, 255, 255}, {0, 0, 0}, 21.0, "21.00", {true, true, true}},
        {{90, 90, 90}, {90, 90, 90}, 1.0, "1.00", {false, false, false}},
        {{0x76, 0x76, 0x76}, {255, 255, 255}, 4.5422, "4.54", {true, false, true}},
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.4781, "4.47", {false, false, true}},
        {{0x59, 0x59, 0x59}, {255, 255, 255}, 7.0047, "7.00", {true, true, true}},
        {{0x94, 0x94, 0x94}, {255, 255, 255}, 3.0335, "3.03", {false, false, true}},
        {{0x95, 0x95, 0x95}, {255, 255, 255}, 2.9953, "2.99", {false, false, false}},
        {{255, 0, 0}, {255, 255, 255}, 3.9985, "3.99", {false, false, true}},
        {{0, 0, 255}, {255, 255, 255}, 8.5925, "8.59", {true, true, true}},
        // A few billionths short of a threshold: cut below it, and failing it.
        {{0x3E, 0xCB, 0x51}, {0x61, 0x29, 0x8A}, 4.5, "4.49", {false, false, true}},
        {{0x6A, 0xAE, 0x58}, {0x05, 0x10, 0x2B}, 7.0, "6.99", {true, false, true}},
        {{0x1C, 0x5F, 0x98}, {0x19, 0x01, 0x02}, 3.0, "2.99", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a) + " on " + Describe(c.b));
        const double ratio = ContrastRatio(c.a, c.b);
        EXPECT_NEAR(ratio, c.ratio, 5e-4);
        EXPECT_EQ(Ascii(ContrastRatioText(ratio)), c.shown);
        const ContrastVerdicts v = VerdictsFor(ratio);
        EXPECT_EQ(v.aaNormal, c.verdicts.aaNormal);
        EXPECT_EQ(v.aaaNormal, c.verdicts.aaaNormal);
        EXPECT_EQ(v.aaLarge, c.verdicts.aaLarge);
    }
    EXPECT_NEAR(RelativeLuminance({255, 255, 255}), 1.0, 1e-12);
    EXPECT_EQ(RelativeLuminance({0, 0, 0}), 0.0);
}

TEST(ContrastRatio, ThresholdsAreInclusive) {
    const ContrastVerdicts at = VerdictsFor(4.5);
    EXPECT_TRUE(at.aaNormal);
    EXPECT_FALSE(VerdictsFor(4.4999).aaNormal);
    EXPECT_TRUE(VerdictsFor(7.0).aaaNormal);
    EXPECT_FALSE(VerdictsFor(6.9999).aaaNormal);
    EXPECT_TRUE(VerdictsFor(3.0).aaLarge);
    EXPECT_FALSE(VerdictsFor(2.9999).aaLarge);
    EXPECT_EQ(Ascii(ContrastRatioText(4.5)), "4.50");
    EXPECT_EQ(Ascii(ContrastRatioText(4.4999)), "4.49");
    EXPECT_EQ(Ascii(ContrastRatioText(std::nextafter(4.5, 0.0))), "4.49") << "the double just below 4.5";
    EXPECT_EQ(Ascii(ContrastRatioText(4.35)), "4.35") << "4.35 * 100 is 434.99999999999994 in floating point";
    EXPECT_EQ(Ascii(ContrastRatioText(std::nextafter(1.34, 0.0))), "1.33")
        << "which times 100 is 134 in floating point";
}

TEST(NearestCssName, EveryNamedColourFindsItsOwnName) {
    ASSERT_EQ(cssNamedColourCount, 148u);
    for (size_t i = 0; i < cssNamedColourCount; ++i) {
        const CssNamedColour& named = cssNamedColours[i];
        SCOPED_TRACE(named.name);
        if (i > 0) {
            EXPECT_LT(std::string(cssNamedColours[i - 1].name), named.name) << "alphabetical";
        }
        const NearestName nearest = NearestCssName(named.colour);
        ASSERT_NE(nearest.named, nullptr);
        EXPECT_TRUE(nearest.named->colour == named.colour) << nearest.named->name;
        EXPECT_LT(nearest.distance, 1e-9);
        // Of two names of one colour, the first in the table.
        EXPECT_LE(nearest.named, &named);
    }
}

TEST(NearestCssName, AColourBetweenNamesTakesTheNearestInOklab) {
    struct Case {
        Rgb colour;
        const char* name;
        double distance;
    };
    const Case cases[] = {
        {{250, 10, 90}, "crimson", 0.0687}, {{254, 0, 0}, "red", 0.0020},
        {{250, 250, 250}, "snow", 0.0066},  {{0, 255, 255}, "aqua", 0.0},  // also cyan
        {{128, 128, 128}, "gray", 0.0},                                    // also grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.colour));
        const NearestName nearest = NearestCssName(c.colour);
        EXPECT_STREQ(nearest.named->name, c.name);
        EXPECT_NEAR(nearest.distance, c.distance, 1e-4);
    }
}

TEST(FixedDecimals, RoundsHalfAwayFromZero) {
    EXPECT_EQ(Ascii(FixedDecimals(0.125, 2)), "0.13");
    EXPECT_EQ(Ascii(FixedDecimals(-0.125, 2)), "-0.13");
    EXPECT_EQ(Ascii(FixedDecimals(59.995, 1)), "60.0");
    EXPECT_EQ(Ascii(FixedDecimals(0.00004, 4)), "0.0000");
    EXPECT_EQ(Ascii(FixedDecimals(7.0, 0)), "7");
    EXPECT_EQ(Ascii(FixedDecimals(0.05, 3)), "0.050");
}

}  // namespace

namespace {

struct ReadCase {
    const char16_t* text;
    Rgb colour;
};

// The forms that web tools write by default and CSS Color 4 defines, each read
// as the colour it names.
const ReadCase webToolForms[] = {
    // Percentages and decimals in rgb(), halves rounded away from zero.
    {u"rgb(98.039% 3.9216% 35.294%)", {250, 10, 90}},
    {u"rgb(100%, 0%, 50%)", {255, 0, 128}},
    {u"rgb(250.4, 10.5, 89.5)", {250, 11, 90}},
    {u"rgb(1.5, 0, 0)", {2, 0, 0}},
    {u"rgb(2.55e2 1e1 9E1)", {255, 10, 90}},
    // none for a channel or a hue.
    {u"rgb(none 10 90)", {0, 10, 90}},
    {u"hsl(none 0% 50%)", {128, 128, 128}},
    {u"hsl(none 100% 50%)", {255, 0, 0}},
    // An opaque alpha, after / or as the fourth of a list, and rgba()/hsla().
    {u"rgb(250 10 90 / 1)", {250, 10, 90}},
    {u"rgb(250 10 90/100%)", {250, 10, 90}},
    {u"rgb(250, 10, 90, 1.0)", {250, 10, 90}},
    {u"rgba(250, 10, 90, 1)", {250, 10, 90}},
    {u"RGBA(250 10 90 / 100%)", {250, 10, 90}},
    {u"hsl(340 96% 51% / 100%)", {250, 10, 90}},
    {u"hsla(340, 96%, 51%, 1)", {250, 10, 90}},
    {u"oklch(62.89% 0.2486 13.76 / 1)", {250, 10, 90}},
    {u"#FA0A5AFF", {250, 10, 90}},
    {u"#fa0a5aff", {250, 10, 90}},
    {u"#F05F", {255, 0, 85}},
    // Hue units, and hues outside 0..360 taken modulo a full turn.
    {u"hsl(0.5turn 100% 50%)", {0, 255, 255}},
    {u"hsl(200grad 100% 50%)", {0, 255, 255}},
    {u"hsl(3.14159265358979rad 100% 50%)", {0, 255, 255}},
    {u"hsl(180DEG 100% 50%)", {0, 255, 255}},
    {u"hsl(-180 100% 50%)", {0, 255, 255}},
    {u"hsl(540, 100%, 50%)", {0, 255, 255}},
    {u"hsl(-0.5turn 100% 50%)", {0, 255, 255}},
    {u"hsl(361, 50%, 50%)", {191, 66, 64}},
    {u"hsl(-10, 50%, 50%)", {191, 64, 85}},
    {u"hsl(350, 50%, 50%)", {191, 64, 85}},
    // A saturation a rounding error above 100 %, clamped.
    {u"hsl(340, 100.00000000000036%, 50%)", {255, 0, 85}},
    {u"hsl(340, 100%, 50%)", {255, 0, 85}},
    // Exact halves round up, as the writer rounds: 178.5 and 25.5.
    {u"hsl(0, 75%, 40%)", {0xB3, 0x1A, 0x1A}},
    {u"hsl(0deg 75% 40%)", {0xB3, 0x1A, 0x1A}},
    // oklch() with a chroma in percent (100 % is 0.4), a hue of none, and a
    // text with more decimals than the program writes, which means the colour
    // nearest to it.
    {u"oklch(62.89% 62.15% 13.76)", {250, 10, 90}},
    {u"oklch(0.8532073144753403 0.15447584862411565 179.69500623942497)", {0x08, 0xEF, 0xD2}},
};

TEST(ColourNotations, ReadsWhatWebToolsWrite) {
    for (const ReadCase& c : webToolForms) {
        SCOPED_TRACE(Ascii(c.text));
        EXPECT_EQ(Describe(ReadColourNotation(c.text)), Describe(c.colour));
    }
}

// Texts that name the same colour as another form: the hue modulo 360 and
// none in oklch(), an exponent, a chroma in percent.
TEST(ColourNotations, EquivalentFormsReadAsOneColour) {
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"oklch(50% 0.1 400)", u"oklch(50% 0.1 40)"},
        {u"oklch(50% 0.1 -320)", u"oklch(50% 0.1 40)"},
        {u"oklch(50% 0.1 0.11111111111turn)", u"oklch(50% 0.1 40)"},
        {u"oklch(59.99% 0 none)", u"oklch(59.99% 0 0)"},
        {u"oklch(none 0 0)", u"oklch(0% 0 0)"},
        {u"oklch(0.5999 3.3e-8 none)", u"oklch(59.99% 0 0)"},
        {u"oklch(60% 25% 120)", u"oklch(60% 0.1 120)"},
        {u"hsl(120, 100%, 25%)", u"hsl(120 100% 25% / 1)"},
        {u"0.98, 0.04, 0.35", u"9.8e-1, 4E-2, 35e-2"},
    };
    for (const auto& [text, same] : pairs) {
        SCOPED_TRACE(Ascii(text));
        const std::optional<Rgb> expected = ReadColourNotation(same);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(Describe(ReadColourNotation(text)), Describe(expected));
    }
}

std::u16string Utf16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string FullPrecision(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// An oklch() text with every digit of a double, as a script writes it, reads
// back as the colour it was worked out from: the nearest in Oklab, not the
// neighbour whose shorter text it rounds to.
TEST(ColourNotations, FullPrecisionOklchReadsAsItsOwnColour) {
    int wrong = 0;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 1; g < 256; g += 5) {
            for (int b = 2; b < 256; b += 7) {
                const Rgb colour = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                const Oklch lch = OklchOf(colour);
                const std::u16string text = Utf16("oklch(" + FullPrecision(lch.l) + " " + FullPrecision(lch.c) + " " +
                                                  FullPrecision(lch.h) + ")");
                const std::optional<Rgb> back = ReadColourNotation(text);
                if (!back || !(*back == colour)) {
                    if (++wrong < 5) ADD_FAILURE() << Ascii(text) << " read as " << Describe(back);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A lightness in percent with a third decimal is more than the copy writes:
// the text means the colour nearest to it in Oklab, not the neighbour whose
// copy (two decimals) it rounds to, which lies about three times as far.
TEST(ColourNotations, APercentLightnessWithMoreDecimalsReadsAsTheNearestColour) {
    struct Case {
        const char16_t* text;
        Rgb nearest;
        Rgb roundedTo;  // whose copy is the text with its third decimal dropped
    };
    const Case cases[] = {
        {u"oklch(88.784% 0.1731 171.15)", {0x07, 0xFE, 0xCB}, {0x06, 0xFE, 0xCB}},
        {u"oklch(86.464% 0.1927 160.92)", {0x01, 0xF8, 0xA8}, {0x00, 0xF8, 0xA8}},
        {u"oklch(85.244% 0.2592 145.99)", {0x0A, 0xF8, 0x54}, {0x09, 0xF8, 0x54}},
    };
    for (const Case& c : cases) {
        const std::u16string text = c.text;
        SCOPED_TRACE(Ascii(text));
        std::u16string shorter = text;
        shorter.erase(shorter.find(u'%') - 1, 1);
        ASSERT_EQ(Ascii(ColourInNotation(c.roundedTo, Notation::cssOklch)), Ascii(shorter));
        EXPECT_EQ(Describe(ReadColourNotation(text)), Describe(c.nearest));
    }
}

// Hostile texts: huge and tiny numbers, long exponents and long digit strings
// in every notation. Each is refused, or read as what it says, and none is
// undefined behaviour (the sanitizers watch). A huge chroma once gave an
// infinity minus an infinity, whose NaN passed the gamut test as black.
TEST(ColourNotations, HugeNumbersAndLongDigitStringsAreRefusedSafely) {
    const std::u16string zeros104(104, u'0'), zeros110(110, u'0'), zeros400(400, u'0');
    const std::u16string nines(4000, u'9');
    std::vector<std::u16string> refused;
    for (const std::u16string& zeros : {zeros104, zeros110, zeros400}) {
        for (const char16_t* hue : {u"0", u"29.23", u"90", u"142.5", u"180", u"264.05", u"328.36"}) {
            refused.push_back(u"oklch(50% 1" + zeros + u" " + hue + u")");
            refused.push_back(u"oklch(50% 1" + zeros + u"% " + hue + u")");
        }
        refused.push_back(u"rgb(1" + zeros + u", 0, 0)");
        refused.push_back(u"rgb(1" + zeros + u"% 0 0)");
        refused.push_back(u"1" + zeros + u", 0, 0");
        refused.push_back(u"0.1" + zeros + u"1, 0, 2");
        refused.push_back(u"hsl(0, 1" + zeros + u"%, 50%)");
        refused.push_back(u"oklch(1" + zeros + u"% 0 0)");
    }
    for (const char16_t* exponent : {u"e999999999999999999999", u"e400", u"e309", u"E+99999"}) {
        refused.push_back(u"rgb(1" + std::u16string(exponent) + u" 0 0)");
        refused.push_back(u"oklch(50% 1" + std::u16string(exponent) + u" 0)");
        refused.push_back(u"hsl(1" + std::u16string(exponent) + u" 50% 50%)");
        refused.push_back(u"1" + std::u16string(exponent) + u", 0.5, 0.5");
        refused.push_back(u"rgb(0 0 0 / 1" + std::u16string(exponent) + u")");
    }
    refused.push_back(u"rgb(" + nines + u", 0, 0)");
    refused.push_back(u"hsl(" + nines + u"." + nines + u"turn, 50%, 50%)");
    refused.push_back(u"oklch(50% 0.1 " + nines + u"e999999999)");
    refused.push_back(u"hsl(" + nines + u", 0%, 100%)");  // a hue no double holds
    refused.push_back(u"#" + nines);
    refused.push_back(u"0x" + nines);
    refused.push_back(nines + u", " + nines + u", " + nines);
    for (const std::u16string& text : refused) {
        SCOPED_TRACE(Ascii(text.substr(0, 60)));
        EXPECT_EQ(Describe(ReadColourNotation(text)), "nothing");
    }

    // Tiny values are what they say, zero, and a long hue is taken modulo 360.
    const std::pair<std::u16string, Rgb> read[] = {
        {u"rgb(1e-999999999 0 0)", {0, 0, 0}},
        {u"rgb(0." + zeros400 + u"1, 255, 0)", {0, 255, 0}},
        {u"oklch(0% 1e-400 0)", {0, 0, 0}},
        {u"hsl(123456789012345678901234567890, 0%, 100%)", {255, 255, 255}},
        {u"1.0" + zeros400 + u", 0, 0", {255, 0, 0}},
    };
    for (const auto& [text, colour] : read) {
        SCOPED_TRACE(Ascii(text.substr(0, 60)));
        EXPECT_EQ(Describe(ReadColourNotation(text)), Describe(colour));
    }
}

}  // namespace
