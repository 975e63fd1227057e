#include "render/frame_layout.h"

#include <gtest/gtest.h>

#include "common/display_scale.h"
#include "common/viewer_model.h"

namespace {

// The rows of the frame at the canvas's width at every scale the program
// takes, and at widths that are no whole cache line.
TEST(FrameRowPixels, WideEnoughWholeLinesAnOddNumberOfThem) {
    struct Case {
        int width;
        int rowPixels;
    };
    const Case cases[] = {
        {512, 528}, {640, 656}, {768, 784}, {896, 912}, {1024, 1040}, {1280, 1296}, {1536, 1552},
        {513, 528}, {527, 528}, {529, 560}, {1, 16},    {16, 16},     {17, 48},     {0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(FrameRowPixels(c.width), c.rowPixels);
    }
    for (int dpi = baseDpi; dpi <= 3 * baseDpi; ++dpi) {
        const int width = ScaleLength(canvasSize, dpi);
        const int row = FrameRowPixels(width);
        SCOPED_TRACE(dpi);
        EXPECT_GE(row, width);
        EXPECT_LT(row - width, 2 * 16);
        EXPECT_EQ(row % 16, 0) << "whole cache lines";
        EXPECT_EQ(row / 16 % 2, 1) << "an odd number of them";
        EXPECT_NE(row * 4 % 1024, 0);
    }
}

TEST(ClipRect, KeepsThePartInsideTheCanvas) {
    struct Case {
        PixelRect rect, clipped;
    };
    const Case cases[] = {
        {{488, 16, 504, 76}, {488, 16, 504, 76}},      // inside
        {{-4, -3, 10, 12}, {0, 0, 10, 12}},            // over the top left
        {{500, 500, 530, 540}, {500, 500, 512, 512}},  // over the bottom right
        {{488, 76, 504, 76}, {488, 76, 504, 76}},      // empty stays empty
        {{600, 10, 700, 20}, {600, 10, 600, 20}},      // wholly right of it: empty
        {{10, -40, 20, -20}, {10, 0, 20, 0}},          // wholly above it: empty
    };
    for (const Case& c : cases) {
        const PixelRect r = ClipRect(c.rect, 512, 512);
        SCOPED_TRACE(testing::Message() << c.rect.left << ", " << c.rect.top << ", " << c.rect.right << ", "
                                        << c.rect.bottom);
        EXPECT_EQ(r.left, c.clipped.left);
        EXPECT_EQ(r.top, c.clipped.top);
        EXPECT_EQ(r.right, c.clipped.right);
        EXPECT_EQ(r.bottom, c.clipped.bottom);
        EXPECT_LE(r.right - r.left, 512);
        EXPECT_GE(r.right, r.left);
        EXPECT_GE(r.bottom, r.top);
    }
}

// A dot of radius 0 is one pixel while the lattice's steps are at most one,
// and as many pixels as a step needs above that.
TEST(PointSize, OnePixelUpTo125PercentThenTheStepRoundedUp) {
    struct Case {
        int dpi;
        PixelPoint size;
    };
    const Case cases[] = {{96, {1, 1}},  {120, {1, 1}}, {144, {1, 2}}, {168, {2, 2}},
                          {192, {2, 2}}, {240, {2, 2}}, {288, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ViewerModel m;
        m.granularity = 256;
        SetIdentityOrientation(m.orientation);
        SetDisplayScale(m, c.dpi);
        EXPECT_EQ(m.dotRadius, 0);
        EXPECT_EQ(m.pointSize.x, c.size.x);
        EXPECT_EQ(m.pointSize.y, c.size.y);
        // No two neighbouring places further apart than the dot is large.
        EXPECT_GE(m.pointSize.x, m.cellStep * halfRoot3);
        EXPECT_GE(m.pointSize.y, m.cellStep);
    }
    const PixelPoint whole = PointSizeFor(2.0);
    EXPECT_EQ(whole.x, 2);
    EXPECT_EQ(whole.y, 2) << "a step of a whole number of pixels needs no more";
    const PixelPoint tiny = PointSizeFor(0.01);
    EXPECT_EQ(tiny.x, 1);
    EXPECT_EQ(tiny.y, 1);
}

}  // namespace
