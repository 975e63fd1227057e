/*
 * Checks the geometry, keyboard and pixel helpers behind picking a colour from the screen, mostly
 * through tables of inputs with expected results. MagnifierLayoutAt turns a DPI value into sizes,
 * and the placement and drawing tests pass that layout on instead of repeating its numbers. The
 * drawing tests read from a small synthetic screen whose pixel values encode their position, so a
 * shifted or swapped coordinate shows up as a wrong colour. The tests share no state and can run
 * in any order.
 */
#include "common/screen_picking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Right and bottom are one past the last pixel in both rectangles, so equal edges still count as
// inside.
bool Inside(PixelRect inner, PixelRect outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Half-open test: with right = 1920, x = 1919 is contained and x = 1920 is not.
bool Contains(PixelRect r, PixelPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

TEST(MagnifierLayout, SquaresOfEightAt100AndLargerAtLargerScales) {
    struct Case {
        int dpi;
        int cell;
    };
    // The square grows in proportion to the DPI, 8 * dpi / 96: 120 gives 10 and 288 gives 24.
    // These rows all divide evenly, so they settle no rounding rule.
    const Case cases[] = {{96, 8}, {120, 10}, {144, 12}, {192, 16}, {288, 24}};
    for (const Case& c : cases) {
        const MagnifierLayout l = MagnifierLayoutAt(c.dpi);
        EXPECT_EQ(l.cell, c.cell) << c.dpi;
        // The squares and the two lines of the label fit inside the frame.
        EXPECT_GE(l.gridLeft, l.border) << c.dpi;
        // The left side is one past the last square, so the grid may touch the inner edge of the
        // border but not overlap it.
        EXPECT_LE(l.gridLeft + magnifierCells * l.cell, l.width - l.border) << c.dpi;
        EXPECT_GE(l.labelTop, l.gridTop + magnifierCells * l.cell) << c.dpi;
        EXPECT_LE(l.labelTop + 2 * l.lineHeight, l.height - l.border) << c.dpi;
        EXPECT_LE(l.textHeight, l.lineHeight) << c.dpi;
        EXPECT_GT(l.gap, 0) << c.dpi;
    }
}

// Wholly on the pointer's monitor, flipped near its edges, never over the
// pointer where the monitor leaves room; monitors left of and above the
// primary one have negative coordinates.
TEST(PlaceMagnifier, StaysOnThePointersMonitorAndFlipsNearItsEdges) {
    const MagnifierLayout l = MagnifierLayoutAt(96);
    // After means right of or below the pointer, Before left of or above it; the two axes flip
    // independently.
    enum Side { After, Before };
    struct Case {
        const char* what;
        PixelRect monitor;
        PixelPoint pointer;
        Side horizontal;
        Side vertical;
    };
    const PixelRect primary = {0, 0, 1920, 1080};
    // Meets the primary monitor at the corner (0, 0), so its last pixel is (-1, -1).
    const PixelRect leftAbove = {-1280, -1024, 0, 0};
    // In the "just fits" row the window starts gap pixels after the pointer and ends at exactly
    // 1920, the exclusive edge, so it stays on the right. One pixel further it would end at 1921
    // and has to flip.
    const Case cases[] = {
        {"middle", primary, {960, 540}, After, After},
        {"top left corner", primary, {0, 0}, After, After},
        {"right edge", primary, {1919, 500}, Before, After},
        {"bottom edge", primary, {500, 1079}, After, Before},
        {"bottom right corner", primary, {1919, 1079}, Before, Before},
        {"just fits on the right", primary, {1920 - l.gap - l.width, 10}, After, After},
        {"one pixel too far right", primary, {1921 - l.gap - l.width, 10}, Before, After},
        {"negative monitor, middle", leftAbove, {-640, -512}, After, After},
        {"negative monitor, its right and bottom edges", leftAbove, {-1, -1}, Before, Before},
        {"negative monitor, its top left", leftAbove, {-1280, -1024}, After, After},
    };
    for (const Case& c : cases) {
        const PixelRect r = PlaceMagnifier(c.pointer, c.monitor, l);
        EXPECT_EQ(r.right - r.left, l.width) << c.what;
        EXPECT_EQ(r.bottom - r.top, l.height) << c.what;
        EXPECT_TRUE(Inside(r, c.monitor)) << c.what;
        EXPECT_FALSE(Contains(r, c.pointer)) << c.what;
        EXPECT_EQ(r.left > c.pointer.x, c.horizontal == After) << c.what;
        EXPECT_EQ(r.top > c.pointer.y, c.vertical == After) << c.what;
    }
}

TEST(PlaceMagnifier, OnAMonitorTooSmallForItStartsAtTheMonitorsTopLeft) {
    const MagnifierLayout l = MagnifierLayoutAt(96);
    // 100 by 60 pixels, with the pointer in the middle. The far edges go unchecked because a
    // window larger than the monitor must hang over them.
    const PixelRect tiny = {-50, 100, 50, 160};
    const PixelRect r = PlaceMagnifier({0, 130}, tiny, l);
    EXPECT_EQ(r.left, tiny.left);
    EXPECT_EQ(r.top, tiny.top);
}

TEST(MovedPointer, OnePixelTenWithShiftAndNeverOffTheScreen) {
    const PixelRect screen = {-1280, -1024, 1920, 1080};
    struct Case {
        PixelPoint from;
        PointerKey key;
        bool shift;
        PixelPoint to;
    };
    // Moves are clamped to the last pixel inside the exclusive bounds: -1275 - 10 = -1285 becomes
    // -1280, and 1915 + 10 = 1925 becomes 1919, not 1920.
    const Case cases[] = {
        {{100, 100}, PointerKey::Left, false, {99, 100}}, {{100, 100}, PointerKey::Right, false, {101, 100}},
        {{100, 100}, PointerKey::Up, false, {100, 99}},   {{100, 100}, PointerKey::Down, false, {100, 101}},
        {{100, 100}, PointerKey::Left, true, {90, 100}},  {{100, 100}, PointerKey::Down, true, {100, 110}},
        {{0, 0}, PointerKey::Left, false, {-1, 0}},  // onto the monitor on the left
        {{-1275, 0}, PointerKey::Left, true, {-1280, 0}}, {{-1280, 0}, PointerKey::Left, false, {-1280, 0}},
        {{1919, 5}, PointerKey::Right, false, {1919, 5}}, {{1915, 5}, PointerKey::Right, true, {1919, 5}},
        {{5, -1020}, PointerKey::Up, true, {5, -1024}},   {{5, 1079}, PointerKey::Down, false, {5, 1079}},
    };
    for (const Case& c : cases) {
        const PixelPoint to = MovedPointer(c.from, c.key, c.shift, screen);
        EXPECT_EQ(to.x, c.to.x) << c.from.x << "," << c.from.y << " key " << static_cast<int>(c.key);
        EXPECT_EQ(to.y, c.to.y) << c.from.x << "," << c.from.y << " key " << static_cast<int>(c.key);
    }
    // A screen with no pixels keeps the pointer at its corner.
    const PixelPoint none = MovedPointer({5, 5}, PointerKey::Right, false, {0, 0, 0, 0});
    // Here right - 1 is -1, below left = 0, so the lower bound has to win when the two limits
    // cross.
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST(IsFreezableScreen, RefusesEmptyAndHugeScreens) {
    struct Case {
        int32_t width, height;
        bool freezable;
    };
    // Both the side and the area are limited. 32768 x 1 fails on its side alone, while 16000 x
    // 16000 fails on area. 8192 x 8192 = 67,108,864 pixels is still accepted, and one more row is
    // refused.
    const Case cases[] = {
        {0, 0, false},         {0, 1080, false},   {1920, 0, false},    {-5, 100, false},
        {16000, 16000, false}, {32768, 1, false},  {1, 1, true},        {1920, 1080, true},
        {7680, 4320, true},    {8192, 8192, true}, {8192, 8193, false}, {32767, 2048, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFreezableScreen(c.width, c.height), c.freezable) << c.width << " x " << c.height;
    }
}

TEST(MagnifierLabel, HexAndNearestName) {
    struct Case {
        Rgb colour;
        const char16_t* hex;
        const char16_t* name;
    };
    // 10 must be padded to 0A to keep six digits. The first colour is not the CSS crimson (220,
    // 20, 60) itself, so that row exercises the nearest match.
    const Case cases[] = {
        {{250, 10, 90}, u"#FA0A5A", u"crimson"},
        {{0, 0, 0}, u"#000000", u"black"},
        {{255, 255, 255}, u"#FFFFFF", u"white"},
        {{255, 0, 0}, u"#FF0000", u"red"},
    };
    for (const Case& c : cases) {
        const MagnifierLabel label = MagnifierLabelOf(c.colour);
        EXPECT_EQ(label.hex, c.hex);
        EXPECT_EQ(label.name, c.name);
        EXPECT_EQ(PickerValueText(c.colour), std::u16string(c.hex) + u" " + c.name);
    }
}

}  // namespace

namespace {

// A screen whose every pixel tells its place: 0x00XXXYYY-ish, never black
// nor white.
struct TestScreen {
    // The 40 * 30 of the vector must change together with width and height, since the constructor
    // fills by those two without a bounds check.
    int32_t width = 40, height = 30;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(40 * 30));
    TestScreen() {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) pixels[static_cast<size_t>(y * width + x)] = Of(x, y);
    }
    // Column and row sit in separate bytes, so values are unique while both stay below 255: (3, 4)
    // gives 0x100305.
    static uint32_t Of(int32_t x, int32_t y) { return 0x100000u + static_cast<uint32_t>(x) * 0x100u + y + 1; }
    // Points into this object's own pixels, so the TestScreen must outlive the image.
    ConstPixelImage Image() const { return {pixels.data(), width, height}; }
};

// Every square shows its screen pixel, off the screen black; the centre
// square whole, with the rings around it; the frame and the label's ground.
TEST(DrawMagnifierPixels, SquaresOfThePixelsAroundThePointerWithTheCentreFramed) {
    const TestScreen screen;
    struct Case {
        int dpi;
        PixelPoint centre;
    };
    // Besides the middle, the centres lie on the first pixel, the last pixel and near the bottom
    // left, so squares fall off the screen on every side.
    const Case cases[] = {{96, {20, 15}}, {192, {20, 15}}, {96, {0, 0}}, {144, {39, 29}}, {96, {2, 27}}};
    for (const Case& c : cases) {
        const MagnifierLayout l = MagnifierLayoutAt(c.dpi);
        // The filler is a value TestScreen::Of does not produce here; any left at the end marks a
        // pixel that was not drawn.
        std::vector<uint32_t> out(static_cast<size_t>(l.width * l.height), 0xDEADBEu);
        DrawMagnifierPixels({out.data(), l.width, l.height}, screen.Image(), c.centre, l);
        const auto at = [&](int32_t x, int32_t y) { return out[static_cast<size_t>(y * l.width + x)]; };
        const int32_t ring = CentreRingWidth(l);
        for (int row = 0; row < magnifierCells; ++row) {
            for (int column = 0; column < magnifierCells; ++column) {
                // The centre square maps to the pointer's pixel and its left neighbour to one
                // pixel less; with centre.x = 0 that is -1, expected black.
                const int32_t sx = c.centre.x + column - magnifierCentreCell;
                const int32_t sy = c.centre.y + row - magnifierCentreCell;
                const bool on = sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height;
                const uint32_t expected = on ? TestScreen::Of(sx, sy) : 0u;
                // The rings lie on the edges of the centre's neighbours: their
                // middles always show the pixel.
                const int32_t x = l.gridLeft + column * l.cell;
                const int32_t y = l.gridTop + row * l.cell;
                ASSERT_EQ(at(x + l.cell / 2, y + l.cell / 2), expected) << c.dpi << " " << row << "," << column;
                if (row == magnifierCentreCell && column == magnifierCentreCell) {
                    for (int32_t dy = 0; dy < l.cell; ++dy)
                        for (int32_t dx = 0; dx < l.cell; ++dx) ASSERT_EQ(at(x + dx, y + dy), expected) << c.dpi;
                    // The inner ring covers the ring pixels just outside the centre square, the
                    // outer ring the next ones: at width 1 these are x - 1 and x - 2. Both
                    // together must stop short of the left neighbour's middle, which is x - 4 for
                    // squares of 8.
                    for (int32_t i = 0; i < ring; ++i) {
                        ASSERT_EQ(at(x - 1 - i, y + l.cell / 2), centreInnerRingColour) << c.dpi;
                        ASSERT_EQ(at(x + l.cell + i, y), centreInnerRingColour) << c.dpi;
                        ASSERT_EQ(at(x - ring - 1 - i, y), centreOuterRingColour) << c.dpi;
                        ASSERT_EQ(at(x, y + l.cell + ring + i), centreOuterRingColour) << c.dpi;
                    }
                }
            }
        }
        // Two opposite corners touch all four sides of the frame, so a wrong width or height shows
        // here.
        EXPECT_EQ(at(0, 0), magnifierBorderColour);
        EXPECT_EQ(at(l.width - 1, l.height - 1), magnifierBorderColour);
        EXPECT_EQ(at(l.width / 2, l.labelTop + 1), magnifierLabelColour);
        for (uint32_t p : out) ASSERT_NE(p, 0xDEADBEu) << "every pixel drawn at " << c.dpi;
    }
}

TEST(ScreenPixelAt, BlackOffTheScreenAndWithoutOne) {
    const TestScreen screen;
    EXPECT_EQ(ScreenPixelAt(screen.Image(), {3, 4}), TestScreen::Of(3, 4));
    // x needs its own check, not just the computed index: (-1, 4) would land on index 159, the
    // last pixel of row 3, and (40, 4) on the first pixel of row 5.
    EXPECT_EQ(ScreenPixelAt(screen.Image(), {-1, 4}), 0u);
    EXPECT_EQ(ScreenPixelAt(screen.Image(), {40, 4}), 0u);
    EXPECT_EQ(ScreenPixelAt(screen.Image(), {3, 30}), 0u);
    // With a size of 0 x 0 no point is on the screen, so the null pointer must not be read.
    EXPECT_EQ(ScreenPixelAt({nullptr, 0, 0}, {0, 0}), 0u);
    // Red is in the high byte and blue in the low one, the reverse of a Windows COLORREF; three
    // different bytes expose a swap.
    const Rgb c = RgbOfScreenPixel(0x00FA0A5Au);
    EXPECT_EQ(c.r, 0xFA);
    EXPECT_EQ(c.g, 0x0A);
    EXPECT_EQ(c.b, 0x5A);
}

}  // namespace
