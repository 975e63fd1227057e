/*
 * Checks the mapping between slider positions 0 to 32767 and cut levels 0 to K - 1, where K is the
 * level count for a granularity and cut family. On the slider, CutLevelFromPosition is pinned to
 * floor(K * p / 32767) held at K - 1, and PositionForLevel to a place half a band into the level.
 * One test joins the two in a round trip; the others fix each with worked numbers, a walk over the
 * whole slider and arguments far out of range.
 */
#include "common/levels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "common/viewer_model.h"

namespace {

TEST(PositionForLevel, EveryLevelMapsBackToItself) {
    for (int n : granularityChoices) {
        for (int cutMode = 1; cutMode <= cutFamilyCount; ++cutMode) {
            SCOPED_TRACE(::testing::Message() << "N " << n << " cutMode " << cutMode);
            // The last position must give the last level, so one more is K. This reaches K without
            // CutLevelCount, which the next line then has to match.
            const int k = CutLevelFromPosition(n, cutMode, cutPositionMax) + 1;
            ASSERT_EQ(k, CutLevelCount(n, cutMode));
            // Starting from 0 makes the first comparison demand a position above 0 for level 0;
            // after that it demands strictly rising positions.
            int32_t previous = 0;
            for (int32_t level = 0; level < k; ++level) {
                const int32_t p = PositionForLevel(level, k);
                // Level 0 is a cut too, never the uncut position 0.
                ASSERT_GT(p, previous) << level;
                ASSERT_LE(p, cutPositionMax) << level;
                ASSERT_EQ(CutLevelFromPosition(n, cutMode, p), level);
                previous = p;
            }
        }
    }
}

TEST(PositionForLevel, HalfABandIntoTheLevel) {
    struct Case {
        int32_t level;
        int k;
        // The band's start, level * 32767 / k rounded, plus half the whole-number width 32767 / k.
        // For level 765 of 766 the width is 42, so 21 is added to 32724.22 rounded to 32724.
        int32_t position;
    };
    const Case cases[] = {
        {0, 8, 2047},          // half of the 4095-wide band
        {1, 8, 2047 + 4096},   // 4095.875 rounds up
        {4, 8, 2047 + 16384},  // 16383.5 rounds away from zero
        {7, 8, 2047 + 28671},  // 28671.125 rounds down
        {0, 766, 21},         {765, 766, 21 + 32724}, {1, 7, 2340 + 4681},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionForLevel(c.level, c.k), c.position) << c.level << " of " << c.k;
}

TEST(PositionForLevel, LevelsOutOfRangeAreClampedFirst) {
    for (int k : {4, 8, 22, 766}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(PositionForLevel(-1, k), PositionForLevel(0, k));
        EXPECT_EQ(PositionForLevel(INT32_MIN, k), PositionForLevel(0, k));
        EXPECT_EQ(PositionForLevel(k, k), PositionForLevel(k - 1, k));
        // The level has to be clamped before it is scaled: INT32_MAX * 32767 would not fit in 32
        // bits.
        EXPECT_EQ(PositionForLevel(INT32_MAX, k), PositionForLevel(k - 1, k));
        EXPECT_LE(PositionForLevel(INT32_MAX, k), cutPositionMax);
    }
}

// N, 2N - 1 and 3N - 2 levels, worked out for three granularities.
TEST(CutLevelCount, IsTheNumberOfLevelsOfEachFamily) {
    struct Case {
        int n, horizontal, vertical, vertex;
    };
    const Case cases[] = {{4, 4, 7, 10}, {8, 8, 15, 22}, {256, 256, 511, 766}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CutLevelCount(c.n, 1), c.horizontal);
        EXPECT_EQ(CutLevelCount(c.n, 2), c.vertical);
        EXPECT_EQ(CutLevelCount(c.n, 3), c.vertex);
    }
}

// Any value that names no family counts as the horizontal cut.
TEST(CutLevelCount, OtherCutModesAreTheHorizontalCut) {
    // Values just outside both ends of the families 1 to cutFamilyCount, and the largest int8_t.
    for (int mode : {0, -1, cutFamilyCount + 1, 127})
        EXPECT_EQ(CutLevelCount(8, mode), CutLevelCount(8, horizontalCut)) << mode;
}

TEST(CutLevelFromPosition, HorizontalAtEightHasBandsOf4096) {
    // 8 * 4095 is 32760, still short of 32767, while 8 * 4096 is 32768 and starts level 1.
    for (int32_t p = 0; p <= 4095; ++p) ASSERT_EQ(CutLevelFromPosition(8, 1, p), 0) << p;
    EXPECT_EQ(CutLevelFromPosition(8, 1, 4096), 1);
    EXPECT_EQ(CutLevelFromPosition(8, 1, 32767), 7);
    // Level L starts at L * 4095.875 rounded up, which is 4096 * L for L up to 7, so a plain
    // division by 4096 agrees over the whole slider.
    for (int32_t p = 0; p <= 32767; ++p) ASSERT_EQ(CutLevelFromPosition(8, 1, p), p / 4096) << p;
}

TEST(CutLevelFromPosition, VerticalAndVertexAtEight) {
    // Mode 2, K = 15: the smallest p with 15 p >= 32767 is 2185.
    EXPECT_EQ(CutLevelFromPosition(8, 2, 2184), 0);
    EXPECT_EQ(CutLevelFromPosition(8, 2, 2185), 1);
    EXPECT_EQ(CutLevelFromPosition(8, 2, 32767), 14);
    // 15 * 32766 is 491490, 15 short of 15 * 32767, so this gives 14 by division alone; 32767
    // itself divides to 15 and needs the clamp.
    EXPECT_EQ(CutLevelFromPosition(8, 2, 32766), 14);
    // Mode 3, K = 22: the smallest p with 22 p >= 32767 is 1490.
    EXPECT_EQ(CutLevelFromPosition(8, 3, 1489), 0);
    EXPECT_EQ(CutLevelFromPosition(8, 3, 1490), 1);
    EXPECT_EQ(CutLevelFromPosition(8, 3, 32767), 21);
    for (int mode = 1; mode <= cutFamilyCount; ++mode) EXPECT_EQ(CutLevelFromPosition(8, mode, 0), 0);
}

TEST(CutLevelFromPosition, EveryLevelStartsWhereKTimesPReachesLTimes32767) {
    for (int n : granularityChoices)
        for (int mode = 1; mode <= cutFamilyCount; ++mode) {
            SCOPED_TRACE(testing::Message() << "n " << n << " mode " << mode);
            const int64_t k = CutLevelCount(n, mode);
            EXPECT_EQ(CutLevelFromPosition(n, mode, 0), 0);
            EXPECT_EQ(CutLevelFromPosition(n, mode, 32767), k - 1);
            for (int64_t level = 1; level < k; ++level) {
                // Adding k - 1 makes the integer division round up: for k 15 and level 1, 32781 /
                // 15 gives 2185, and 2184 must still be level 0.
                const int64_t start = (level * 32767 + k - 1) / k;  // smallest p with k p >= level * 32767
                ASSERT_EQ(CutLevelFromPosition(n, mode, static_cast<int32_t>(start)), level);
                ASSERT_EQ(CutLevelFromPosition(n, mode, static_cast<int32_t>(start - 1)), level - 1);
            }
            int32_t previous = 0;
            // The loop above looks only at band edges. This walk shows that the level never falls
            // or skips one anywhere between them.
            for (int32_t p = 0; p <= 32767; ++p) {
                const int32_t level = CutLevelFromPosition(n, mode, p);
                ASSERT_TRUE(level == previous || level == previous + 1) << p;
                previous = level;
            }
        }
}

TEST(CutLevelFromPosition, PositionsOutsideTheSliderStayInRange) {
    // Includes values whose product with K leaves 32 bits: 8 * (536870912 + 7) is 2^32 + 56, which
    // wraps to 56. The result only has to be a valid level here, not a particular one.
    std::vector<int32_t> positions = {
        -1,    -2,    -4096, -32767, -32768, INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, 32768,
        32769, 65534, 65535, 65536,  131072, 1 << 20,   1 << 29,       1 << 30,   536870912 + 7};
    // The fixed seed gives the same 2000 positions on every run, so a failure can be repeated; the
    // unsigned arithmetic wraps by definition.
    uint32_t lcg = 12345;
    for (int i = 0; i < 2000; ++i) {
        lcg = lcg * 1664525u + 1013904223u;
        positions.push_back(static_cast<int32_t>(lcg));
    }
    for (int32_t p = -70000; p < 0; p += 7) positions.push_back(p);
    for (int32_t p = 32768; p < 300000; p += 13) positions.push_back(p);
    for (int n : granularityChoices)
        for (int mode = 1; mode <= cutFamilyCount; ++mode) {
            const int32_t k = CutLevelCount(n, mode);
            for (int32_t p : positions) {
                const int32_t level = CutLevelFromPosition(n, mode, p);
                ASSERT_GE(level, 0) << "n " << n << " mode " << mode << " p " << p;
                ASSERT_LT(level, k) << "n " << n << " mode " << mode << " p " << p;
            }
        }
    // Just past the slider the unsigned quotient exceeds K - 1 and is clamped.
    EXPECT_EQ(CutLevelFromPosition(8, 1, 32768), 7);
    // 8 * 40000 / 32767 is 9, two above the last level, so the clamp must handle more than an
    // excess of one.
    EXPECT_EQ(CutLevelFromPosition(8, 1, 40000), 7);
}

}  // namespace
