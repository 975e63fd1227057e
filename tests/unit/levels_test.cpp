#include "common/levels.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/viewer_model.h"

namespace {

TEST(PositionForLevel, EveryLevelMapsBackToItself) {
    for (int i = 0; i < granularityChoiceCount; ++i) {
        const int n = GranularityChoiceValue(i);
        for (int cutMode = 1; cutMode <= 3; ++cutMode) {
            SCOPED_TRACE(::testing::Message() << "N " << n << " cutMode " << cutMode);
            const int k = CutLevelFromPosition(n, cutMode, cutPositionMax) + 1;
            ASSERT_EQ(k, CutLevelCount(n, cutMode));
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
    struct Case { int32_t level; int k; int32_t position; };
    const Case cases[] = {
        {0, 8, 2047},           // half of the 4095-wide band
        {1, 8, 2047 + 4096},    // 4095.875 rounds up
        {4, 8, 2047 + 16384},   // 16383.5 rounds away from zero
        {7, 8, 2047 + 28671},   // 28671.125 rounds down
        {0, 766, 21},
        {765, 766, 21 + 32724},
        {1, 7, 2340 + 4681},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionForLevel(c.level, c.k), c.position) << c.level << " of " << c.k;
}

TEST(PositionForLevel, LevelsOutOfRangeAreClampedFirst) {
    for (int k : {4, 8, 22, 766}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(PositionForLevel(-1, k), PositionForLevel(0, k));
        EXPECT_EQ(PositionForLevel(INT32_MIN, k), PositionForLevel(0, k));
        EXPECT_EQ(PositionForLevel(k, k), PositionForLevel(k - 1, k));
        EXPECT_EQ(PositionForLevel(INT32_MAX, k), PositionForLevel(k - 1, k));
        EXPECT_LE(PositionForLevel(INT32_MAX, k), cutPositionMax);
    }
}

}  // namespace
