/*
 * Exercises WalkStripBands by recording each rectangle and colour it hands to its callback, then
 * comparing the list with hand-worked or independently computed values. Geometry goes through one
 * shared tiling check, which also looks at the stripRect the walk leaves in the model. Colours are
 * checked against literal tables, packed end colours and SampleColour, so the strip is tied to
 * what the cube shows. The cases run from small worked examples to every offered granularity and
 * cube orientation.
 */
#include "render/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "common/levels.h"
#include "tests/unit/render_test_model.h"

using render_test::AllCubeSymmetries;
using render_test::MakeModel;

namespace {

struct Band {
    PixelRect rect;
    uint32_t colour;
};

// The model is taken by non-const reference because the walk writes its stripRect, which
// CheckTiling reads afterwards. Each rectangle arrives by reference and is copied into the vector,
// so a recorded band keeps its own values once the walk moves on.
std::vector<Band> Bands(ViewerModel& m) {
    std::vector<Band> bands;
    WalkStripBands(m, [&bands](const PixelRect& rect, uint32_t colour) { bands.push_back({rect, colour}); });
    return bands;
}

// Red is the low byte, green the second and blue the third, so magenta 0xFF00FF gives 255, 0 and
// 255 from the three helpers.
uint32_t Red(uint32_t c) {
    return c & 0xFF;
}
uint32_t Green(uint32_t c) {
    return (c >> 8) & 0xFF;
}
uint32_t Blue(uint32_t c) {
    return (c >> 16) & 0xFF;
}

// Checks the bands tile the strip top to bottom, one per level.
void CheckTiling(const ViewerModel& m, const std::vector<Band>& bands) {
    // This must be fatal: the checks below call bands.back(), which is undefined on an empty
    // vector.
    ASSERT_EQ(static_cast<int>(bands.size()), CutLevelCount(m.granularity, m.cutMode));
    const int32_t stripBottom = stripTop + stripHeight;
    // Bottoms are exclusive, so each band's bottom is the next one's top. Carrying it forward
    // catches both gaps and overlaps, and the final value must land on the strip's bottom.
    int32_t expectedTop = stripTop;
    for (const Band& band : bands) {
        EXPECT_EQ(band.rect.left, stripLeft);
        EXPECT_EQ(band.rect.right, stripRight);
        EXPECT_EQ(band.rect.top, expectedTop);
        // Equality is allowed, since with more bands than pixel rows some have no height.
        EXPECT_GE(band.rect.bottom, band.rect.top);
        expectedTop = band.rect.bottom;
    }
    EXPECT_EQ(expectedTop, stripBottom);
    // stripRect is left holding the last band.
    EXPECT_EQ(m.stripRect.left, stripLeft);
    EXPECT_EQ(m.stripRect.right, stripRight);
    EXPECT_EQ(m.stripRect.top, bands.back().rect.top);
    EXPECT_EQ(m.stripRect.bottom, stripBottom);
}

}  // namespace

TEST(StripHorizontal, EightBandsOfSixtyFromWhiteToMagenta) {
    // Green falls linearly as round(255 (7 - i) / 7): band 1 gives 218.57, hence 219. The
    // corrected table matches round(255 sqrt((7 - i) / 7)), so band 6 gives 96 instead of 36. Both
    // agree at the ends, 255 and 0.
    const uint32_t expectedG[8] = {255, 219, 182, 146, 109, 73, 36, 0};
    const uint32_t expectedCorrectedG[8] = {255, 236, 216, 193, 167, 136, 96, 0};
    for (int correction = 0; correction <= 1; ++correction) {
        SCOPED_TRACE(correction);
        ViewerModel m = MakeModel(8, 1, correction);
        const std::vector<Band> bands = Bands(m);
        CheckTiling(m, bands);
        // A fatal failure inside CheckTiling returns only from that helper, so the count is
        // asserted again here before the loop indexes the bands.
        ASSERT_EQ(bands.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(bands[i].rect.top, 16 + 60 * i);
            EXPECT_EQ(bands[i].rect.bottom, 76 + 60 * i);
            EXPECT_EQ(Red(bands[i].colour), 255u);
            EXPECT_EQ(Blue(bands[i].colour), 255u);
            EXPECT_EQ(Green(bands[i].colour), correction ? expectedCorrectedG[i] : expectedG[i]) << i;
        }
        EXPECT_EQ(bands.front().colour, PackColour(255, 255, 255));
        EXPECT_EQ(bands.back().colour, PackColour(255, 0, 255));
    }
}

TEST(StripVertical, FifteenBandsOfThirtyTwoFromWhiteToGreen) {
    // These are round(255 (14 - i) / 14). Band 7 falls exactly on 127.5 and is expected to round
    // up to 128.
    const uint32_t expectedRB[15] = {255, 237, 219, 200, 182, 164, 146, 128, 109, 91, 73, 55, 36, 18, 0};
    ViewerModel m = MakeModel(8, 2);
    const std::vector<Band> bands = Bands(m);
    CheckTiling(m, bands);
    ASSERT_EQ(bands.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(bands[i].rect.bottom, 48 + 32 * i);
        EXPECT_EQ(Green(bands[i].colour), 255u);
        EXPECT_EQ(Red(bands[i].colour), expectedRB[i]) << i;
        EXPECT_EQ(Blue(bands[i].colour), expectedRB[i]) << i;
    }
}

TEST(StripVertex, TwentyTwoBandsOfGreyFromWhiteToBlack) {
    // 480 rows do not divide evenly by 22, so each edge is rounded to the nearest row: 16 +
    // round(480 (i + 1) / 22). Band 0 ends at 16 + 21.8, hence 38, and band 2 at 16 + 65.45, hence
    // 81. Heights therefore vary between 21 and 22.
    const int32_t expectedBottom[22] = {38,  60,  81,  103, 125, 147, 169, 191, 212, 234, 256,
                                        278, 300, 321, 343, 365, 387, 409, 431, 452, 474, 496};
    ViewerModel m = MakeModel(8, 3);
    const std::vector<Band> bands = Bands(m);
    CheckTiling(m, bands);
    ASSERT_EQ(bands.size(), 22u);
    for (int i = 0; i < 22; ++i) {
        EXPECT_EQ(bands[i].rect.bottom, expectedBottom[i]) << i;
        // round(255 (21 - i) / 21) in exact integer arithmetic.
        const uint32_t grey = static_cast<uint32_t>((2 * 255 * (21 - i) + 21) / 42);
        EXPECT_EQ(bands[i].colour, PackColour(grey, grey, grey)) << i;
    }
    EXPECT_EQ(Red(bands[1].colour), 243u);
    EXPECT_EQ(Red(bands[2].colour), 231u);
    EXPECT_EQ(Red(bands[3].colour), 219u);
    EXPECT_EQ(Red(bands[19].colour), 24u);
    EXPECT_EQ(Red(bands[20].colour), 12u);
    EXPECT_EQ(Red(bands[21].colour), 0u);
}

TEST(StripFinest, SomeBandsPaintNothingWhenKExceeds480) {
    struct Case {
        int cutMode;
        size_t bands;
        int empty;
    };
    // The band counts are N, 2N - 1 and 3N - 2 at N = 256. Once they exceed the 480 rows, a band
    // gets one row or none, leaving 511 - 480 = 31 and 766 - 480 = 286 empty.
    const Case cases[] = {{1, 256, 0}, {2, 511, 31}, {3, 766, 286}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutMode);
        ViewerModel m = MakeModel(256, c.cutMode);
        const std::vector<Band> bands = Bands(m);
        CheckTiling(m, bands);
        ASSERT_EQ(bands.size(), c.bands);
        int empty = 0;
        for (const Band& band : bands) empty += band.rect.top == band.rect.bottom;
        EXPECT_EQ(empty, c.empty);
        EXPECT_EQ(bands.front().colour, PackColour(255, 255, 255));
    }
}

TEST(StripEveryGranularity, TilesTheStripAndRunsBetweenTheEndColours) {
    // A quarter turn: cyan (corner 6) in slot 7, and in the end slots 4, 2
    // and 0 of the three families the corners 3, 5 and 1.
    const int8_t turned[8] = {1, 4, 5, 0, 3, 7, 2, 6};
    struct Family {
        int cutMode, endCorner;
    };
    // endCorner indexes cornerColors, not a slot of the orientation; it is the corner that turned
    // places in that family's end slot.
    const Family families[] = {{1, 3}, {2, 5}, {3, 1}};
    for (int n : granularityChoices)
        for (const Family& family : families)
            for (int correction = 0; correction <= 1; ++correction) {
                SCOPED_TRACE(testing::Message()
                             << "n " << n << " mode " << family.cutMode << " correction " << correction);
                ViewerModel m = MakeModel(n, family.cutMode, correction, turned);
                // Garbage in top/bottom must not matter: the walk starts at the strip's top.
                m.stripRect.top = -77;
                m.stripRect.bottom = 9999;
                const std::vector<Band> bands = Bands(m);
                CheckTiling(m, bands);
                const int32_t* e = cornerColors[family.endCorner];
                // All three families start from slot 7, so the first colour does not depend on the
                // cut mode. Neither end colour is expected to change with correction.
                EXPECT_EQ(bands.front().colour, PackColour(0, 255, 255));
                EXPECT_EQ(bands.back().colour, PackColour(static_cast<uint32_t>(e[0]), static_cast<uint32_t>(e[1]),
                                                          static_cast<uint32_t>(e[2])));
            }
}

TEST(StripColour, MatchesTheCubeWhereEachCutMeetsTheStripLine) {
    // Horizontal band i is the colour of (0, 0, i), vertical band 2j that of
    // (j, j, 0), vertex band 3j that of (j, j, j), for every orientation.
    for (const auto& orientation : AllCubeSymmetries())
        for (int n : granularityChoices)
            for (int correction = 0; correction <= 1; ++correction) {
                SCOPED_TRACE(testing::Message() << "n " << n << " correction " << correction);
                ViewerModel m = MakeModel(n, 1, correction, orientation.data());
                std::vector<Band> bands = Bands(m);
                // The point's coordinate sum is its band index: i here, j + j for the vertical cut
                // and j + j + j for the vertex cut. At N = 8 the last points reach bands 7, 14 and
                // 21, the final band of each family. Bands between those multiples have no point
                // on the diagonal and are not compared.
                for (int i = 0; i < n; ++i) ASSERT_EQ(bands[i].colour, SampleColour(m, 0, 0, i)) << i;
                // Only the cut mode changes, so the same model is walked again and its bands must
                // be recorded afresh.
                m.cutMode = 2;
                bands = Bands(m);
                for (int j = 0; j < n; ++j) ASSERT_EQ(bands[2 * j].colour, SampleColour(m, j, j, 0)) << j;
                m.cutMode = 3;
                bands = Bands(m);
                for (int j = 0; j < n; ++j) ASSERT_EQ(bands[3 * j].colour, SampleColour(m, j, j, j)) << j;
            }
}
