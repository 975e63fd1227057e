#include "canvas/cube_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/levels.h"
#include "painted_frame.h"
#include "render_test_model.h"

namespace {

using render_test::AllCubeSymmetries;
using render_test::MakeModel;

constexpr int granularities[] = {4, 6, 8, 12, 16, 32, 256};

Rgb RgbOf(uint32_t packed) {
    return {static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
            static_cast<uint8_t>((packed >> 16) & 0xFF)};
}

uint32_t Packed(Rgb c) {
    return PackColour(c.r, c.g, c.b);
}

uint32_t DrawnColour(const ViewerModel& m, LatticePoint p) {
    return SampleColour(m, p.a, p.b, p.c);
}

std::string Describe(const ViewerModel& m, int symmetry) {
    return "N " + std::to_string(m.granularity) + " orientation #" + std::to_string(symmetry) + " correction " +
           std::to_string(m.brightnessCorrection) + " cut " + std::to_string(m.cutMode);
}

std::vector<Rgb> SomeColours() {
    std::vector<Rgb> colours;
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51) colours.push_back(RgbOf(PackColour(r, g, b)));
    std::mt19937 random(39);
    for (int i = 0; i < 60; ++i) colours.push_back(RgbOf(random() & 0xFFFFFF));
    return colours;
}

// Against every lattice point: no point is drawn nearer to the colour.
TEST(NearestLatticePoint, NoPointIsDrawnNearerAtEverySmallGranularityAndOrientation) {
    const std::vector<Rgb> colours = SomeColours();
    const auto symmetries = AllCubeSymmetries();
    for (int n : {4, 6, 8}) {
        for (size_t s = 0; s < symmetries.size(); ++s) {
            for (int correction = 0; correction <= 1; ++correction) {
                const ViewerModel m = MakeModel(n, 1, correction, symmetries[s].data());
                for (const Rgb& colour : colours) {
                    const LatticePoint found = NearestLatticePoint(m, colour);
                    const int64_t foundDistance = PackedColourDistance(DrawnColour(m, found), Packed(colour));
                    int64_t nearest = INT64_MAX;
                    for (int a = 0; a < n; ++a)
                        for (int b = 0; b < n; ++b)
                            for (int c = 0; c < n; ++c)
                                nearest =
                                    std::min(nearest, PackedColourDistance(DrawnColour(m, {a, b, c}), Packed(colour)));
                    ASSERT_EQ(foundDistance, nearest)
                        << Describe(m, static_cast<int>(s)) << " colour " << Packed(colour);
                }
            }
        }
    }
}

// A drawn colour leads back to a point drawn in that colour; without the
// correction, where every point's colour is its own, to the point itself.
TEST(NearestLatticePoint, ADrawnColourLeadsToItsPointAtEveryGranularityAndOrientation) {
    const auto symmetries = AllCubeSymmetries();
    for (int n : granularities) {
        const int m1 = n - 1;
        const int coordinates[] = {0, 1, m1 / 2, m1 - 1, m1};
        for (size_t s = 0; s < symmetries.size(); ++s) {
            for (int correction = 0; correction <= 1; ++correction) {
                const ViewerModel m = MakeModel(n, 1, correction, symmetries[s].data());
                for (int a : coordinates)
                    for (int b : coordinates)
                        for (int c : coordinates) {
                            const uint32_t drawn = DrawnColour(m, {a, b, c});
                            const LatticePoint found = NearestLatticePoint(m, RgbOf(drawn));
                            ASSERT_EQ(DrawnColour(m, found), drawn) << Describe(m, static_cast<int>(s));
                            if (correction == 0) {
                                ASSERT_EQ(found.a, a) << Describe(m, static_cast<int>(s));
                                ASSERT_EQ(found.b, b);
                                ASSERT_EQ(found.c, c);
                            }
                        }
            }
        }
    }
}

// At N = 256 without the correction every colour is the colour of its own point.
TEST(NearestLatticePoint, EveryColourIsItsOwnPointAtN256) {
    const std::vector<Rgb> colours = SomeColours();
    const auto symmetries = AllCubeSymmetries();
    for (size_t s = 0; s < symmetries.size(); ++s) {
        const ViewerModel m = MakeModel(256, 1, 0, symmetries[s].data());
        for (const Rgb& colour : colours) {
            ASSERT_EQ(DrawnColour(m, NearestLatticePoint(m, colour)), Packed(colour))
                << Describe(m, static_cast<int>(s));
        }
    }
}

// A channel exactly halfway between two drawn values goes to the higher one,
// whichever way the cube is turned.
TEST(NearestLatticePoint, AnExactHalfGoesToTheHigherValue) {
    struct Half {
        int n;
        int correction;
        int channel;   // the colour's value in every channel
        int expected;  // the drawn value found
    };
    const Half halves[] = {
        {8, 0, 18, 36},    // 0 and 36
        {8, 0, 237, 255},  // 219 and 255
        {32, 0, 4, 8},     // 0 and 8
        {8, 1, 48, 96},    // 0 and 96 with the correction
        {8, 0, 17, 0},     // a value below the half stays with the lower
        {8, 0, 19, 36},
    };
    const auto symmetries = AllCubeSymmetries();
    for (const Half& h : halves) {
        for (size_t s = 0; s < symmetries.size(); ++s) {
            const ViewerModel m = MakeModel(h.n, 1, h.correction, symmetries[s].data());
            const auto v = static_cast<uint8_t>(h.channel);
            const auto e = static_cast<uint32_t>(h.expected);
            ASSERT_EQ(DrawnColour(m, NearestLatticePoint(m, {v, v, v})), PackColour(e, e, e))
                << Describe(m, static_cast<int>(s)) << " channel " << h.channel;
        }
    }
}

TEST(FrontLayerLevel, SumsTheFamilysCoordinates) {
    struct Case {
        int cutMode;
        LatticePoint p;
        int32_t level;
    };
    const Case cases[] = {
        {1, {3, 5, 2}, 2},  {2, {3, 5, 2}, 8},  {3, {3, 5, 2}, 10}, {1, {0, 0, 0}, 0},
        {2, {7, 7, 7}, 14}, {3, {7, 7, 7}, 21}, {3, {0, 0, 7}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(FrontLayerLevel(c.cutMode, c.p), c.level) << c.cutMode;
}

using Frame = PaintedFrame;

struct Found {
    CubeSearch search;
    ViewerModel after;
    bool pickableAfter;
    int dot;
};

// The search as the program runs it: on the frame as it is, the cut moved
// where the search says, then the dot on the frame drawn after it.
Found Find(ViewerModel m, Rgb colour) {
    const Frame before(m);
    const DotMap beforeDots(m.scaled.canvasSize, PickableDots(m, before));
    const CubeSearch search =
        SearchCube(m, colour, [&](LatticePoint p) { return DotOfPointPickable(m, beforeDots, p, before); });
    if (search.cutChanges) m.cutPosition = PositionForLevel(search.level, CutLevelCount(m));
    const Frame after(m);
    const DotMap afterDots(m.scaled.canvasSize, PickableDots(m, after));
    return {search, m, DotOfPointPickable(m, afterDots, search.point, after),
            DotStandingFor(m, afterDots, search.point, after)};
}

// Each family, both corrections and a turn of every kind: a surface colour
// keeps the cut, the hidden corner, an interior colour and a colour the cut
// hides get their family's level and can be picked after it, and a cut that
// already shows the point stays.
TEST(SearchCube, TheCutShowsThePointOnItsFrontLayerWhereItWasHidden) {
    const auto symmetries = AllCubeSymmetries();
    for (int n : {4, 6, 8, 12, 16, 32}) {
        const int top = n - 1;
        for (int cutMode = 1; cutMode <= 3; ++cutMode) {
            for (int correction = 0; correction <= 1; ++correction) {
                for (size_t s = 0; s < symmetries.size(); s += 13) {
                    ViewerModel m = MakeModel(n, cutMode, correction, symmetries[s].data());
                    const std::string where = Describe(m, static_cast<int>(s));
                    struct Case {
                        const char* what;
                        LatticePoint point;
                        int32_t startLevel;  // uncutLevel for the surface
                        bool cutChanges;
                    };
                    const int k = CutLevelCount(m);
                    const Case cases[] = {
                        {"surface colour", {top, top / 2, 0}, uncutLevel, false},
                        {"hidden corner", {top, top, top}, uncutLevel, true},
                        {"interior colour", {top / 2, top / 2 + 1, top / 2}, uncutLevel, true},
                        {"colour the cut hides", {0, 0, 0}, k / 2, true},
                        {"point the cut shows", {top, top, top}, k - 1, false},
                    };
                    for (const Case& c : cases) {
                        m.cutPosition = c.startLevel < 0 ? 0 : PositionForLevel(c.startLevel, k);
                        const Found found = Find(m, RgbOf(DrawnColour(m, c.point)));
                        const LatticePoint p = found.search.point;
                        ASSERT_EQ(DrawnColour(m, p), DrawnColour(m, c.point)) << where << " " << c.what;
                        ASSERT_EQ(found.search.cutChanges, c.cutChanges) << where << " " << c.what;
                        if (c.cutChanges) {
                            ASSERT_EQ(ShownCutLevel(found.after), FrontLayerLevel(cutMode, p)) << where << c.what;
                        } else {
                            ASSERT_EQ(found.after.cutPosition, m.cutPosition) << where << " " << c.what;
                        }
                        ASSERT_TRUE(found.pickableAfter) << where << " " << c.what;
                        ASSERT_GE(found.dot, 0) << where << " " << c.what;
                    }
                }
            }
        }
    }
}

// At N = 256 many dots' centres are covered by their neighbours: the dot
// chosen is then the pickable dot of the nearest colour, the cut still at
// the point's front layer.
TEST(SearchCube, AtN256ACoveredPointLeadsToTheNearestColourOfTheFrame) {
    for (int cutMode = 1; cutMode <= 3; ++cutMode) {
        ViewerModel m = MakeModel(256, cutMode);
        const Rgb colour = {128, 64, 200};
        const Found found = Find(m, colour);
        ASSERT_EQ(DrawnColour(m, found.search.point), Packed(colour));
        ASSERT_TRUE(found.search.cutChanges);
        ASSERT_EQ(ShownCutLevel(found.after), FrontLayerLevel(cutMode, found.search.point));
        ASSERT_GE(found.dot, 0);
        const Frame after(found.after);
        const DotMap dots(found.after.scaled.canvasSize, PickableDots(found.after, after));
        const uint32_t chosen = ClickColour(found.after, dots.Dots()[static_cast<size_t>(found.dot)], after);
        const int64_t distance = PackedColourDistance(chosen, Packed(colour));
        for (const PixelPoint& dot : dots.Dots()) {
            ASSERT_GE(PackedColourDistance(ClickColour(found.after, dot, after), Packed(colour)), distance);
        }
        // The front layer shows colours next to it: the chosen one is close.
        EXPECT_LE(distance, 3 * 3 * 3) << cutMode;
    }
}

}  // namespace
