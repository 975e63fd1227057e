/*
 * Pins the small calculations the viewer shares: dot spacing and size, rounding, the offered
 * granularities and their texts, colour formats, cube orientations and the change of interaction
 * mode. Most tests run a table of literal inputs and results through the functions, so a changed
 * rule shows up as a named row. The formatting functions write into buffers that the caller sizes
 * with the matching constant. Only the last test works on a ViewerModel, and it builds a new one
 * for each case, so no case depends on another.
 */
#include "common/viewer_model.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

TEST(StepAndRadius, MatchesEveryOfferedGranularity) {
    struct Case {
        int n;
        double cellStep;
        int dotRadius;
    };
    // The step is 180 / (n - 1), the gap between n dots spread over 180. The radii agree with step
    // / √2 rounded to the nearest integer: 60 gives 42.43 and so 42, 180 / 11 gives 11.57 and so
    // 12, and 180 / 255 gives 0.499 and so 0.
    const Case cases[] = {
        {4, 60.0, 42}, {6, 36.0, 25},       {8, 180.0 / 7, 18},    {12, 180.0 / 11, 12},
        {16, 12.0, 8}, {32, 180.0 / 31, 4}, {256, 180.0 / 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // This compares doubles exactly, so a rearranged formula that differs in the last bit
        // fails.
        EXPECT_EQ(CellStepFor(c.n), c.cellStep);
        EXPECT_EQ(DotRadiusFor(CellStepFor(c.n)), c.dotRadius);
    }
}

TEST(RoundHalfAwayFromZero, RoundsBothSigns) {
    EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3);
    EXPECT_EQ(RoundHalfAwayFromZero(2.49), 2);
    // Adding a half and taking the floor would give -2 here; ties must move away from zero on both
    // sides.
    EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(RoundHalfAwayFromZero(-0.4), 0);
    EXPECT_EQ(RoundHalfAwayFromZero(0.0), 0);
}

// The values the panel offers, in its order, and the texts its box lists.
TEST(GranularityChoices, AreTheOfferedValuesWithTheirTexts) {
    struct Entry {
        int value;
        const wchar_t* text;
    };
    const Entry expected[] = {{4, L"   4"},  {6, L"   6"},  {8, L"   8"},  {12, L"  12"},
                              {16, L"  16"}, {32, L"  32"}, {256, L" 256"}};
    // The loop indexes expected up to granularityChoiceCount, so a longer list has to stop the
    // test here before it reads past the table.
    ASSERT_EQ(static_cast<size_t>(granularityChoiceCount), sizeof expected / sizeof expected[0]);
    for (int i = 0; i < granularityChoiceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(granularityChoices[i], expected[i].value);
        wchar_t text[granularityTextSize];
        FormatGranularityText(granularityChoices[i], text);
        EXPECT_EQ(std::wstring(text), expected[i].text);
        EXPECT_TRUE(IsOfferedGranularity(expected[i].value));
    }
    // 5 and 7 lie between offered values, and 255 and 257 on either side of the largest, so a mere
    // range check would not pass.
    for (int bad : {0, 1, 2, 5, 7, 255, 257, -8}) EXPECT_FALSE(IsOfferedGranularity(bad)) << bad;
}

TEST(HexColourText, IsEightUpperCaseCharacters) {
    struct Case {
        Rgb colour;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{250, 10, 90}, L"FA 0A 5A"},   {{0, 0, 0}, L"00 00 00"},       {{255, 255, 255}, L"FF FF FF"},
        {{220, 220, 220}, L"DC DC DC"}, {{171, 205, 239}, L"AB CD EF"},
    };
    for (const Case& c : cases) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(c.colour, text);
        EXPECT_EQ(std::wstring(text), c.text);
    }
}

TEST(CubeSymmetry, AcceptsIdentityAndRejectsBrokenOrientations) {
    int8_t identity[8];
    SetIdentityOrientation(identity);
    EXPECT_TRUE(IsCubeSymmetry(identity));

    // This is a permutation, so checking range and repeats alone would accept it. A symmetry that
    // keeps six corners in place must keep the other two as well.
    const int8_t swappedAdjacent[8] = {1, 0, 2, 3, 4, 5, 6, 7};  // not a symmetry
    const int8_t repeated[8] = {0, 0, 2, 3, 4, 5, 6, 7};
    const int8_t outOfRange[8] = {0, 1, 2, 3, 4, 5, 6, 8};
    const int8_t negative[8] = {-1, 1, 2, 3, 4, 5, 6, 7};
    const int8_t mirror[8] = {2, 5, 0, 6, 7, 1, 3, 4};
    EXPECT_FALSE(IsCubeSymmetry(swappedAdjacent));
    EXPECT_FALSE(IsCubeSymmetry(repeated));
    EXPECT_FALSE(IsCubeSymmetry(outOfRange));
    EXPECT_FALSE(IsCubeSymmetry(negative));
    EXPECT_TRUE(IsCubeSymmetry(mirror));
}

TEST(PackedColour, PacksRedLowAndUnpacksTheSame) {
    struct Case {
        Rgb colour;
        uint32_t packed;  // red in the low byte
        uint32_t dib;     // blue in the low byte
    };
    // The row 12 34 56 has three different bytes, so any exchange of channels shows; black and
    // white would hide it.
    const Case cases[] = {
        {{0xFA, 0x0A, 0x5A}, 0x5A0AFAu, 0xFA0A5Au}, {{0x00, 0x00, 0xFF}, 0xFF0000u, 0x0000FFu},
        {{0x12, 0x34, 0x56}, 0x563412u, 0x123456u}, {{0xFF, 0xFF, 0xFF}, 0xFFFFFFu, 0xFFFFFFu},
        {{0x00, 0x00, 0x00}, 0x000000u, 0x000000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackColour(c.colour), c.packed);
        EXPECT_EQ(PackColour(c.colour.r, c.colour.g, c.colour.b), c.packed);
        const Rgb back = UnpackColour(c.packed);
        EXPECT_EQ(back.r, c.colour.r);
        EXPECT_EQ(back.g, c.colour.g);
        EXPECT_EQ(back.b, c.colour.b);
        EXPECT_EQ(SwapRedAndBlue(c.packed), c.dib);
        EXPECT_EQ(SwapRedAndBlue(c.dib), c.packed);
        // A DIB pixel's top byte, and a COLORREF's, count for nothing.
        EXPECT_EQ(SwapRedAndBlue(c.dib | 0xFF000000u), c.packed);
        EXPECT_EQ(UnpackColour(c.packed | 0x7F000000u).b, c.colour.b);
    }
}

// Only a pointer move over the canvas selects a move: any change into a pick
// mode leaves none selected, and rotate mode keeps what the pointer selected.
TEST(SetInteractionMode, APickModeLeavesNoMoveSelected) {
    struct Case {
        int8_t before, code, after;
        int8_t expectedCode;
    };
    const Case cases[] = {
        {rotateMode, +3, 1, noDirection},
        {rotateMode, 0, backgroundSlot, noDirection},
        {rotateMode, -2, 3, noDirection},
        {1, noDirection, 2, noDirection},
        {1, noDirection, rotateMode, noDirection},
        {rotateMode, +1, rotateMode, +1},
        {2, -3, rotateMode, -3},
    };
    for (const Case& c : cases) {
        // The starting state is written straight into the fields, since the last row pairs pick
        // mode 2 with code -3, which SetInteractionMode itself would not leave behind.
        ViewerModel m;
        m.interactionMode = c.before;
        m.directionCode = c.code;
        SetInteractionMode(m, c.after);
        EXPECT_EQ(m.interactionMode, c.after);
        // An int8_t streams as a character, so the casts make the message show the modes as
        // numbers.
        EXPECT_EQ(m.directionCode, c.expectedCode) << int(c.before) << " to " << int(c.after);
    }
}
