#include "common/display_scale.h"

#include <gtest/gtest.h>

// Lengths of the 100 % picture at the common scales, halves rounded away from zero.
TEST(ScaleLength, RoundsHalfAwayFromZeroAtEveryScale) {
    struct Case {
        int32_t length;
        int dpi;
        int32_t scaled;
    };
    const Case cases[] = {
        {512, 96, 512}, {512, 120, 640}, {512, 144, 768}, {512, 192, 1024}, {512, 288, 1536},
        {8, 144, 12},   {5, 144, 8},     {-5, 144, -8},   {3, 120, 4},      {-3, 120, -4},
        {1, 168, 2},    {0, 192, 0},     {180, 144, 270}, {156, 120, 195},  {7, 96, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.dpi);
        EXPECT_EQ(ScaleLength(c.length, c.dpi), c.scaled);
    }
}

TEST(ScalePoint, ScalesBothCoordinates) {
    const PixelPoint p = ScalePoint({240, -9}, 144);
    EXPECT_EQ(p.x, 360);
    EXPECT_EQ(p.y, -14);
}
