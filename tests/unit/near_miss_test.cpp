/*
 * Checks how a click that lands on a black pixel is moved to a neighbouring pixel to find a
 * colour. PickWithNearMiss reads the canvas through a callable, so a fake canvas can supply chosen
 * pixels and log the reads. The first test compares the colour, the exact sequence of reads and
 * the final position at fixed geometry; the second repeats the limits on dot radius and strip edge
 * with geometry scaled for other resolutions.
 */
#include "canvas/near_miss.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

// A canvas cleared to light grey with a few pixels set; records every read.
class FakeCanvas {
public:
    void Set(int x, int y, uint32_t colour) { pixels_[{x, y}] = colour; }
    // Not const, because each call is logged. The test inspects the log afterwards, so the picker
    // has to work on this very object and not on a copy.
    uint32_t operator()(int x, int y) {
        reads.push_back({x, y});
        auto it = pixels_.find({x, y});
        // An unset pixel is light grey and not black, so a probe that reaches one ends there with
        // grey as its result.
        return it == pixels_.end() ? PackColour(220, 220, 220) : it->second;
    }
    std::vector<Point> reads;

private:
    std::map<Point, uint32_t> pixels_;
};

constexpr PixelPoint centre = {240, 256};
constexpr int32_t stripLeft = 488;
constexpr uint32_t black = 0;
constexpr uint32_t red = PackColour(255, 0, 0);
// A second colour tells a hit on the third read apart from one on the second.
constexpr uint32_t green = PackColour(0, 255, 0);

struct Probe {
    const char* what;
    int x, y;
    // Compared with plainDotRadiusMax: a radius of 4 is still plain and keeps the black it hit, 5
    // is the first that probes.
    int32_t dotRadius;
    std::vector<std::pair<Point, uint32_t>> pixels;
    uint32_t colour;
    std::vector<Point> reads;  // the last one is the final position
};

// A probe moves one pixel in y first, then one in x from there, each toward the centre. From (300,
// 300) with the centre at (240, 256) it reads (300, 299), then (299, 299). A coordinate equal to
// the centre's steps by +1. The third read is final even when it is black.
TEST(PickWithNearMiss, ProbePaths) {
    const Probe probes[] = {
        {"colour at the click", 300, 300, 18, {{{300, 300}, red}}, red, {{300, 300}}},
        {"not black, only dark", 300, 300, 18, {{{300, 300}, PackColour(0, 0, 1)}}, PackColour(0, 0, 1), {{300, 300}}},
        {"below the centre: one up",
         300,
         300,
         18,
         {{{300, 300}, black}, {{300, 299}, red}},
         red,
         {{300, 300}, {300, 299}}},
        {"then toward the centre column",
         300,
         300,
         18,
         {{{300, 300}, black}, {{300, 299}, black}, {{299, 299}, green}},
         green,
         {{300, 300}, {300, 299}, {299, 299}}},
        {"three blacks give black",
         300,
         300,
         18,
         {{{300, 300}, black}, {{300, 299}, black}, {{299, 299}, black}},
         black,
         {{300, 300}, {300, 299}, {299, 299}}},
        {"above and left of the centre",
         100,
         100,
         18,
         {{{100, 100}, black}, {{100, 101}, black}, {{101, 101}, red}},
         red,
         {{100, 100}, {100, 101}, {101, 101}}},
        {"centre row and column step down and right",
         240,
         256,
         18,
         {{{240, 256}, black}, {{240, 257}, black}},
         PackColour(220, 220, 220),
         {{240, 256}, {240, 257}, {241, 257}}},
        {"smallest probing radius",
         300,
         300,
         5,
         {{{300, 300}, black}, {{300, 299}, red}},
         red,
         {{300, 300}, {300, 299}}},
        {"radius 4 does not probe", 300, 300, 4, {{{300, 300}, black}}, black, {{300, 300}}},
        {"radius 0 does not probe", 300, 300, 0, {{{300, 300}, black}}, black, {{300, 300}}},
        {"last column before the strip probes",
         487,
         300,
         18,
         {{{487, 300}, black}, {{487, 299}, red}},
         red,
         {{487, 300}, {487, 299}}},
        {"the strip does not probe", 488, 300, 18, {{{488, 300}, black}}, black, {{488, 300}}},
        {"far into the strip", 500, 300, 18, {{{500, 300}, black}}, black, {{500, 300}}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        FakeCanvas canvas;
        for (const auto& [at, colour] : p.pixels) canvas.Set(at.first, at.second, colour);
        const PickedPixel picked =
            PickWithNearMiss(p.x, p.y, p.dotRadius, plainDotRadiusMax, stripLeft, centre, canvas);
        EXPECT_EQ(picked.colour, p.colour);
        // Comparing the whole list also catches a read too many after a colour was found, and a
        // step taken in x before y.
        EXPECT_EQ(canvas.reads, p.reads);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Point{picked.x, picked.y}), p.reads.back());
    }
}

// At another scale the outline rule and the strip's edge are the scaled ones:
// the dots of a 100 % radius up to 4 stay plain, the column left of the scaled
// strip still probes and the strip itself does not.
TEST(PickWithNearMiss, ScaledRadiusAndStrip) {
    struct Case {
        int dpi;
        int x;
        // Given at 100 % and scaled before the call. With an unscaled limit of 4, a plain dot of
        // radius 4 would have radius 8 at 192 dpi and wrongly probe.
        int32_t dotRadiusAt100;
        bool probes;
    };
    const Case cases[] = {
        {144, 500, 4, false}, {144, 500, 5, true}, {144, 731, 18, true}, {144, 732, 18, false},
        {192, 500, 4, false}, {192, 500, 5, true}, {192, 975, 18, true}, {192, 976, 18, false},
        {120, 500, 4, false}, {120, 500, 5, true}, {120, 609, 18, true}, {120, 610, 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, x " << c.x << ", radius " << c.dotRadiusAt100);
        const ScaledGeometry g = ScaledGeometryFor(c.dpi);
        FakeCanvas canvas;
        canvas.Set(c.x, 700, black);
        // Row 700 lies below the scaled centre, so the first step goes up to this pixel. Red is
        // present in every case, so a black result shows that no probe took place.
        canvas.Set(c.x, 699, red);
        const PickedPixel picked = PickWithNearMiss(c.x, 700, ScaleLength(c.dotRadiusAt100, c.dpi), g.plainDotRadiusMax,
                                                    g.stripLeft, g.cubeCenter, canvas);
        EXPECT_EQ(picked.colour, c.probes ? red : black);
    }
}

}  // namespace
