#include "canvas/keyboard_dots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "canvas/rotation.h"
#include "common/levels.h"
#include "painted_frame.h"

namespace {

struct State {
    const char* what;
    int dpi;
    int granularity;
    int cutMode;
    int cutLevel;  // uncutLevel for the surface
    int turns[3];  // direction codes applied from the identity, noDirection for none
    int brightness;
};

ViewerModel ModelOf(const State& s) {
    ViewerModel m;
    SetIdentityOrientation(m.orientation);
    m.granularity = static_cast<int16_t>(s.granularity);
    m.cutMode = static_cast<int8_t>(s.cutMode);
    m.brightnessCorrection = static_cast<int8_t>(s.brightness);
    for (int code : s.turns) RotateOrientation(m.orientation, code);
    SetDisplayScale(m, s.dpi);
    m.cutPosition = s.cutLevel < 0 ? 0 : PositionForLevel(s.cutLevel, CutLevelCount(m));
    return m;
}

using Frame = PaintedFrame;

std::string Where(PixelPoint p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

const State states[] = {
    {"N 4 surface", 96, 4, 1, uncutLevel, {noDirection, noDirection, noDirection}, 0},
    {"N 8 surface", 96, 8, 1, uncutLevel, {noDirection, noDirection, noDirection}, 0},
    {"N 8 horizontal cut", 96, 8, 1, 3, {noDirection, noDirection, noDirection}, 0},
    {"N 8 vertical cut", 96, 8, 2, 6, {noDirection, noDirection, noDirection}, 0},
    {"N 8 vertex cut", 96, 8, 3, 10, {noDirection, noDirection, noDirection}, 0},
    {"N 4 vertex cut at level 0", 96, 4, 3, 0, {noDirection, noDirection, noDirection}, 0},
    {"N 8 turned and mirrored", 96, 8, 2, 3, {+1, -2, 0}, 0},
    {"N 16 at 144 dpi, vertical cut", 144, 16, 2, 9, {+3, noDirection, noDirection}, 1},
    {"N 32 at 144 dpi", 144, 32, 1, uncutLevel, {noDirection, noDirection, noDirection}, 0},
    {"N 256 surface", 96, 256, 1, uncutLevel, {noDirection, noDirection, noDirection}, 0},
    {"N 256 horizontal cut", 96, 256, 1, 100, {noDirection, noDirection, noDirection}, 0},
    {"N 256 vertical cut", 96, 256, 2, 300, {-3, noDirection, noDirection}, 0},
    {"N 256 vertex cut with correction", 96, 256, 3, 400, {noDirection, noDirection, noDirection}, 1},
    {"N 256 at 144 dpi", 144, 256, 3, 200, {+2, noDirection, noDirection}, 0},
    // Where a dot a click picks was once no arrow's target from any neighbour.
    {"N 256 at 144 dpi, vertical cut at level 509", 144, 256, 2, 509, {noDirection, noDirection, noDirection}, 0},
    {"N 256 at 192 dpi, vertical cut at level 257", 192, 256, 2, 257, {noDirection, noDirection, noDirection}, 0},
};

// Every dot found is one a click picks the colour of a point centred there,
// and every centre of a point where a click picks its colour is found.
TEST(PickableDots, ExactlyTheCentresWhereAClickPicksTheDotsColour) {
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        const ViewerModel m = ModelOf(s);
        const Frame frame(m);
        const std::vector<PixelPoint> dots = PickableDots(m, frame);
        const DotMap map(m.scaled.canvasSize, dots);
        int expected = 0;
        std::vector<bool> counted(static_cast<size_t>(m.scaled.canvasSize * m.scaled.canvasSize), false);
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint at = SamplePosition(m, a, b, c);
            const size_t i = static_cast<size_t>(at.y * m.scaled.canvasSize + at.x);
            if (counted[i] || ClickColour(m, at, frame) != SampleColour(m, a, b, c)) return;
            counted[i] = true;
            ++expected;
            EXPECT_GE(map.At(at), 0) << Where(at) << " is missing";
        });
        EXPECT_EQ(static_cast<int>(dots.size()), expected);
        // A reader of packed colours alone, which the search cannot read in
        // the frame's stored form, finds the same dots.
        const std::vector<PixelPoint> byPackedColours = PickableDots(m, [&frame](int x, int y) { return frame(x, y); });
        ASSERT_EQ(byPackedColours.size(), dots.size());
        for (size_t i = 0; i < dots.size(); ++i) {
            ASSERT_TRUE(byPackedColours[i].x == dots[i].x && byPackedColours[i].y == dots[i].y) << Where(dots[i]);
        }
        for (size_t i = 1; i < dots.size(); ++i) {
            ASSERT_TRUE(dots[i - 1].y < dots[i].y || (dots[i - 1].y == dots[i].y && dots[i - 1].x < dots[i].x));
        }
    }
}

// The tables give every point the pixel and the colour that SamplePosition
// and SampleColour give it, in every state of the table: turned, mirrored,
// corrected, at each scale.
TEST(SampleTables, GiveThePositionAndColourOfEveryPoint) {
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        const ViewerModel m = ModelOf(s);
        const SampleTables tables(m);
        int wrong = 0;
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint expected = SamplePosition(m, a, b, c);
            const PixelPoint at = tables.Position(a, b, c);
            if (at.x != expected.x || at.y != expected.y || tables.Colour(m, a, b, c) != SampleColour(m, a, b, c)) {
                if (++wrong == 1) ADD_FAILURE() << "point " << a << ", " << b << ", " << c;
            }
            const int dx = at.x - m.cubeCenter.x, dy = at.y - m.cubeCenter.y;
            if ((dx < 0 ? -dx : dx) > tables.ReachX() || (dy < 0 ? -dy : dy) > tables.ReachY()) ++wrong;
        });
        EXPECT_EQ(wrong, 0);
    }
}

// One finder and one map used for state after state, as the canvas uses them,
// give what a fresh search gives each time: nothing of an earlier state stays.
TEST(PickableDots, AFinderAndAMapKeptFromStateToStateFindWhatFreshOnesFind) {
    PickableDotFinder finder;
    FoundDots found;
    DotMap kept;
    const size_t order[] = {13, 0, 9, 7, 15, 1, 12, 4, 14};
    for (size_t k : order) {
        const State& s = states[k];
        SCOPED_TRACE(s.what);
        const ViewerModel m = ModelOf(s);
        const Frame frame(m);
        const std::vector<PixelPoint> fresh = PickableDots(m, frame);
        finder.Find(m, frame, found);
        ASSERT_EQ(found.dots.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            ASSERT_TRUE(found.dots[i].x == fresh[i].x && found.dots[i].y == fresh[i].y) << i;
        }
        // The rows as the search gives them, against the dots' own rows.
        ASSERT_FALSE(found.rowStart.empty());
        for (size_t row = 0; row + 1 < found.rowStart.size(); ++row) {
            for (int32_t i = found.rowStart[row]; i < found.rowStart[row + 1]; ++i) {
                ASSERT_EQ(found.dots[static_cast<size_t>(i)].y, found.top + static_cast<int>(row)) << i;
            }
        }
        ASSERT_EQ(found.rowStart.back(), static_cast<int32_t>(fresh.size()));
        kept.Assign(m.scaled.canvasSize, found);
        const DotMap freshMap(m.scaled.canvasSize, fresh);
        for (int y = 0; y < m.scaled.canvasSize; y += 3) {
            for (int x = 0; x < m.scaled.canvasSize; x += 3) {
                ASSERT_EQ(kept.At({x, y}), freshMap.At({x, y})) << Where({x, y});
            }
        }
        for (size_t i = 0; i < fresh.size(); ++i) {
            const PixelPoint& dot = fresh[i];
            ASSERT_EQ(kept.At(dot), freshMap.At(dot)) << Where(dot);
            if (i % 97 != 0) continue;
            for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down}) {
                ASSERT_EQ(kept.Neighbour(dot, arrow), freshMap.Neighbour(dot, arrow)) << Where(dot);
            }
        }
    }
}

TEST(PickableDots, TheUncutSurfaceAtN4ShowsEveryPoint) {
    const ViewerModel m = ModelOf(states[0]);
    EXPECT_EQ(PickableDots(m, Frame(m)).size(), 3u * 16u - 3u * 4u + 1u);
}

TEST(PickableDots, ACentreCoveredByAnotherColourOrBlackRimIsLeftOut) {
    const ViewerModel m = ModelOf(states[1]);  // N 8: dots of radius 18 with a rim
    Frame frame(m);
    const size_t all = PickableDots(m, frame).size();
    // A stray colour over one dot's centre and the pixels the near-miss rule
    // would try: that dot is no longer pickable.
    const PixelPoint upperLeft = SamplePosition(m, 7, 0, 0);
    frame.Set(upperLeft.x, upperLeft.y, PackColour(1, 2, 3));
    EXPECT_EQ(PickableDots(m, frame).size(), all - 1);
    // Black at a centre: the click takes the pixel toward the centre row,
    // which is the dot's own colour, so the dot stays pickable.
    frame = Frame(m);
    const PixelPoint bottom = SamplePosition(m, 0, 0, 7);
    frame.Set(bottom.x, bottom.y, 0);
    EXPECT_EQ(PickableDots(m, frame).size(), all);
    frame.Set(bottom.x, bottom.y - 1, 0);
    frame.Set(bottom.x + 1, bottom.y - 1, 0);
    EXPECT_EQ(PickableDots(m, frame).size(), all - 1);
}

// Where two points share a centre pixel, the pixel is pickable when it shows
// either one's colour, the earlier's as much as the later's, and not when it
// shows another colour; the pixels around it stay as they were.
TEST(PickableDots, APixelSharedByTwoPointsIsPickableInEithersColour) {
    // N 256 at 100 %, with more points than pixels, and at 144 dpi, with fewer:
    // in both some points share a pixel.
    for (size_t state : {9u, 13u}) {
        SCOPED_TRACE(states[state].what);
        const ViewerModel m = ModelOf(states[state]);
        const int size = m.scaled.canvasSize;
        std::vector<uint32_t> first(static_cast<size_t>(size * size), 0xFFFFFFFFu);
        PixelPoint shared = {-1, -1};
        uint32_t earlier = 0, later = 0;
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint at = SamplePosition(m, a, b, c);
            uint32_t& seen = first[static_cast<size_t>(at.y * size + at.x)];
            const uint32_t colour = SampleColour(m, a, b, c);
            if (seen == 0xFFFFFFFFu) {
                seen = colour;
            } else if (shared.x < 0 && seen != colour) {
                shared = at;
                earlier = seen;
                later = colour;
            }
        });
        ASSERT_GE(shared.x, 0);
        const Frame drawn(m);
        const std::vector<PixelPoint> all = PickableDots(m, drawn);
        const auto found = [](const std::vector<PixelPoint>& dots, PixelPoint at) {
            for (const PixelPoint& dot : dots) {
                if (dot.x == at.x && dot.y == at.y) return true;
            }
            return false;
        };
        struct Case {
            const char* what;
            uint32_t shown;
            bool pickable;
        };
        const Case cases[] = {
            {"the later point's colour", later, true},
            {"the earlier point's colour", earlier, true},
            {"another colour", PackColour(1, 2, 3), false},
        };
        PickableDotFinder kept;
        std::vector<PixelPoint> dots;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Frame frame = drawn;
            frame.Set(shared.x, shared.y, c.shown);
            kept.Find(m, frame, dots);
            EXPECT_EQ(found(dots, shared), c.pickable);
            std::vector<PixelPoint> others;
            for (const PixelPoint& dot : dots) {
                if (dot.x != shared.x || dot.y != shared.y) others.push_back(dot);
            }
            std::vector<PixelPoint> expected;
            for (const PixelPoint& dot : all) {
                if (dot.x != shared.x || dot.y != shared.y) expected.push_back(dot);
            }
            ASSERT_EQ(others.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_TRUE(others[i].x == expected[i].x && others[i].y == expected[i].y) << i;
            }
        }
    }
}

// A picture that reaches past the canvas's edges or into the gradient strip:
// the points off the canvas or in the strip are never found, those left of it
// are found as everywhere else, and a finder kept from a picture inside the
// canvas finds the same.
TEST(PickableDots, APictureReachingPastTheCanvasOrIntoTheStrip) {
    struct Shift {
        const char* what;
        int state;  // index into states
        int dx, dy;
    };
    const Shift shifts[] = {
        {"N 8 into the strip", 1, 180, 0},
        {"N 8 past the top left corner", 1, -150, -200},
        {"N 32 at 144 dpi past the bottom", 8, 0, 300},
        {"N 256 into the strip and past the top", 9, 170, -120},
        {"N 256 past the left edge", 9, -200, 40},
    };
    PickableDotFinder kept;
    std::vector<PixelPoint> found;
    for (const Shift& shift : shifts) {
        SCOPED_TRACE(shift.what);
        ViewerModel m = ModelOf(states[shift.state]);
        // The search first on the picture where it belongs, then shifted.
        kept.Find(m, Frame(m), found);
        m.cubeCenter.x += shift.dx;
        m.cubeCenter.y += shift.dy;
        const Frame frame(m);
        const int size = m.scaled.canvasSize;
        std::vector<bool> expected(static_cast<size_t>(size * size), false);
        int count = 0;
        bool cut = false;
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint at = SamplePosition(m, a, b, c);
            if (at.x < 0 || at.y < 0 || at.x >= size || at.y >= size || at.x >= m.scaled.stripLeft) {
                cut = true;
                return;
            }
            const size_t i = static_cast<size_t>(at.y * size + at.x);
            if (expected[i] || ClickColour(m, at, frame) != SampleColour(m, a, b, c)) return;
            expected[i] = true;
            ++count;
        });
        ASSERT_TRUE(cut) << "the shift leaves the whole picture on the canvas";
        kept.Find(m, frame, found);
        EXPECT_EQ(static_cast<int>(found.size()), count);
        for (const PixelPoint& dot : found) {
            ASSERT_TRUE(dot.x >= 0 && dot.y >= 0 && dot.x < m.scaled.stripLeft && dot.y < size) << Where(dot);
            EXPECT_TRUE(expected[static_cast<size_t>(dot.y * size + dot.x)]) << Where(dot);
        }
    }
}

// From the dot at the centre vertex, the four arrows and their repetitions
// reach every pickable dot, and each arrow from the centre a different one
// that lies its way.
TEST(DotMap, ArrowsReachEveryPickableDotFromTheCentre) {
    const Arrow arrows[] = {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down};
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        const ViewerModel m = ModelOf(s);
        const Frame frame(m);
        const DotMap map(m.scaled.canvasSize, PickableDots(m, frame));
        ASSERT_FALSE(map.Empty());
        const int start = CentreDot(m, map.Dots(), frame);
        ASSERT_GE(start, 0);
        const PixelPoint centre = map.Dots()[static_cast<size_t>(start)];
        EXPECT_EQ(ClickColour(m, centre, frame), ClickColour(m, m.cubeCenter, frame));

        std::vector<int> firstSteps;
        for (Arrow arrow : arrows) {
            const int next = map.Neighbour(centre, arrow);
            ASSERT_GE(next, 0);
            const PixelPoint p = map.Dots()[static_cast<size_t>(next)];
            const int dx = p.x - centre.x, dy = p.y - centre.y;
            const int along = arrow == Arrow::Left ? -dx : arrow == Arrow::Right ? dx : arrow == Arrow::Up ? -dy : dy;
            const int across = arrow == Arrow::Left || arrow == Arrow::Right ? dy : dx;
            EXPECT_GT(along, 0) << Where(p);
            EXPECT_LE(across < 0 ? -across : across, along) << Where(p);
            for (int earlier : firstSteps) EXPECT_NE(earlier, next);
            firstSteps.push_back(next);
        }

        std::vector<bool> reached(map.Dots().size(), false);
        std::queue<int> todo;
        reached[static_cast<size_t>(start)] = true;
        todo.push(start);
        size_t count = 1;
        while (!todo.empty()) {
            const PixelPoint from = map.Dots()[static_cast<size_t>(todo.front())];
            todo.pop();
            for (Arrow arrow : arrows) {
                const int next = map.Neighbour(from, arrow);
                if (next < 0 || reached[static_cast<size_t>(next)]) continue;
                reached[static_cast<size_t>(next)] = true;
                ++count;
                todo.push(next);
            }
        }
        EXPECT_EQ(count, map.Dots().size());
        for (size_t i = 0; i < reached.size() && count != map.Dots().size(); ++i) {
            if (!reached[i]) {
                ADD_FAILURE() << "unreached " << Where(map.Dots()[i]);
                break;
            }
        }
    }
}

// The choice among the dots that lie an arrow's way, on hand-made sets.
TEST(DotMap, NeighbourIsTheMostNearlyAlignedOfTheNearest) {
    struct Case {
        const char* what;
        std::vector<PixelPoint> dots;
        Arrow arrow;
        int expected;  // index into dots; -1 none
    };
    const PixelPoint o = {50, 50};
    const Case cases[] = {
        {"nearest first, though less aligned", {o, {70, 50}, {58, 55}}, Arrow::Right, 2},
        {"within a quarter of the nearest, the aligned one", {o, {61, 50}, {59, 53}}, Arrow::Right, 1},
        {"just beyond a quarter: the nearest", {o, {63, 50}, {60, 1 + 50}}, Arrow::Right, 2},
        // 25 away against 20 (16, 12 off): exactly a quarter farther still counts.
        {"exactly a quarter farther: the aligned one", {o, {66, 62}, {75, 50}}, Arrow::Right, 2},
        {"exactly a quarter farther: the aligned one", {o, {34, 38}, {25, 50}}, Arrow::Left, 2},
        {"exactly a quarter farther: the aligned one", {o, {62, 34}, {50, 25}}, Arrow::Up, 2},
        {"exactly a quarter farther: the aligned one", {o, {38, 66}, {50, 75}}, Arrow::Down, 2},
        {"outside 45 degrees is another arrow's", {o, {55, 56}, {80, 50}}, Arrow::Right, 2},
        {"exactly 45 degrees belongs to both", {o, {55, 55}}, Arrow::Down, 1},
        {"exactly 45 degrees belongs to both", {o, {55, 55}}, Arrow::Right, 1},
        {"behind the arrow: nothing", {o, {40, 50}, {50, 60}}, Arrow::Up, -1},
        {"equal lean and distance: the higher", {o, {42, 55}, {42, 45}}, Arrow::Left, 2},
        // Alike on either side: the side a quarter turn clockwise from the arrow.
        {"a tie across the right arrow: the lower", {o, {51, 49}, {51, 51}}, Arrow::Right, 2},
        {"a tie across the down arrow: the left one", {o, {51, 51}, {49, 51}}, Arrow::Down, 2},
        {"a tie across the up arrow: the right one", {o, {49, 49}, {51, 49}}, Arrow::Up, 2},
        {"a tie across the left arrow: the upper", {o, {49, 49}, {49, 51}}, Arrow::Left, 1},
        {"equal lean, the nearer", {o, {45, 40}, {46, 42}}, Arrow::Up, 2},
        {"left takes the left one", {o, {45, 50}, {55, 50}}, Arrow::Left, 1},
        {"up takes the upper one", {o, {50, 45}, {50, 55}}, Arrow::Up, 1},
        {"down takes the lower one", {o, {50, 45}, {50, 55}}, Arrow::Down, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DotMap map(100, c.dots);
        EXPECT_EQ(map.Neighbour(o, c.arrow), c.expected);
    }
}

// The arrow's rule worked out over every dot, the slow way: of the dots within
// 45 degrees of the arrow, those up to a quarter farther than the nearest; of
// them the least leaning, then the nearer, then the one a quarter turn
// clockwise from the arrow.
int NeighbourOverAllDots(const std::vector<PixelPoint>& dots, int size, PixelPoint from, Arrow arrow) {
    struct Candidate {
        int index;
        int64_t along, across, d2;
    };
    std::vector<Candidate> quarter;
    int64_t nearest = -1;
    for (size_t i = 0; i < dots.size(); ++i) {
        const PixelPoint& dot = dots[i];
        if (dot.x < 0 || dot.y < 0 || dot.x >= size || dot.y >= size) continue;
        // The later of two dots at one place is the one there.
        bool covered = false;
        for (size_t j = i + 1; j < dots.size(); ++j) covered |= dots[j].x == dot.x && dots[j].y == dot.y;
        if (covered) continue;
        const int64_t dx = dot.x - from.x, dy = dot.y - from.y;
        const int64_t along = arrow == Arrow::Left ? -dx : arrow == Arrow::Right ? dx : arrow == Arrow::Up ? -dy : dy;
        const int64_t across = arrow == Arrow::Left || arrow == Arrow::Right ? dy : dx;
        if (along < 1 || (across < 0 ? -across : across) > along) continue;
        const int64_t d2 = dx * dx + dy * dy;
        quarter.push_back({static_cast<int>(i), along, across, d2});
        if (nearest < 0 || d2 < nearest) nearest = d2;
    }
    const Candidate* best = nullptr;
    for (const Candidate& c : quarter) {
        if (16 * c.d2 > 25 * nearest) continue;
        if (best) {
            const int64_t lean = (c.across < 0 ? -c.across : c.across) * best->along;
            const int64_t bestLean = (best->across < 0 ? -best->across : best->across) * c.along;
            if (lean > bestLean) continue;
            const bool clockwise = arrow == Arrow::Right || arrow == Arrow::Up ? c.across > 0 : c.across < 0;
            if (lean == bestLean && (c.d2 > best->d2 || (c.d2 == best->d2 && !clockwise))) continue;
        }
        best = &c;
    }
    return best ? best->index : -1;
}

// Maps of scattered dots, in reading order or not, with two at one place and
// some off the canvas: every arrow from every place of a grid over the canvas
// and beyond it, and every place's dot, as worked out over all the dots.
TEST(DotMap, ArrowsAndPlacesAsWorkedOutOverAllDots) {
    struct Scatter {
        const char* what;
        int count;
        bool inReadingOrder;
    };
    const Scatter scatters[] = {
        {"no dots", 0, true},
        {"one dot", 1, true},
        {"a few, in reading order", 12, true},
        {"a few, scattered", 12, false},
        {"many, scattered", 150, false},
        {"many, in reading order", 150, true},
    };
    constexpr int size = 64;
    uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(below));
    };
    for (const Scatter& scatter : scatters) {
        SCOPED_TRACE(scatter.what);
        std::vector<PixelPoint> dots;
        for (int i = 0; i < scatter.count; ++i) dots.push_back({next(size + 8) - 4, next(size + 8) - 4});
        if (scatter.inReadingOrder) {
            std::sort(dots.begin(), dots.end(),
                      [](PixelPoint a, PixelPoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
            dots.erase(std::unique(dots.begin(), dots.end(),
                                   [](PixelPoint a, PixelPoint b) { return a.x == b.x && a.y == b.y; }),
                       dots.end());
            dots.erase(std::remove_if(dots.begin(), dots.end(),
                                      [](PixelPoint p) { return p.x < 0 || p.y < 0 || p.x >= size || p.y >= size; }),
                       dots.end());
        } else if (dots.size() > 2) {
            dots.push_back(dots[1]);  // two at one place
        }
        // Built fresh and in a map that held other dots before.
        DotMap fresh(size, dots);
        DotMap kept(size, {{5, 60}, {1, 1}, {63, 0}});
        std::vector<PixelPoint> handed = dots;
        kept.Assign(size, handed);
        for (int y = -3; y < size + 3; y += 2) {
            for (int x = -3; x < size + 3; x += 2) {
                const PixelPoint from = {x, y};
                for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down}) {
                    const int expected = NeighbourOverAllDots(dots, size, from, arrow);
                    ASSERT_EQ(fresh.Neighbour(from, arrow), expected) << Where(from) << " arrow " << int(arrow);
                    ASSERT_EQ(kept.Neighbour(from, arrow), expected) << Where(from) << " arrow " << int(arrow);
                }
                int there = -1;
                for (size_t i = 0; i < dots.size(); ++i) {
                    if (dots[i].x == x && dots[i].y == y && x >= 0 && y >= 0 && x < size && y < size) {
                        there = static_cast<int>(i);
                    }
                }
                ASSERT_EQ(fresh.At(from), there) << Where(from);
                ASSERT_EQ(kept.At(from), there) << Where(from);
            }
        }
    }
}

// Dots that are in reading order up to a point and not beyond it: the map
// finds every arrow's dot and every place's dot as worked out over all of
// them, also where a dot before the one out of order lies below the last.
TEST(DotMap, DotsOutOfOrderAfterAnInOrderStart) {
    struct Case {
        const char* what;
        std::vector<PixelPoint> dots;
    };
    constexpr int size = 16;
    const Case cases[] = {
        {"the last dot above the rows before it", {{2, 1}, {5, 9}, {3, 12}, {7, 4}}},
        {"the last dot in the first dot's row, left of it", {{6, 3}, {1, 8}, {2, 3}}},
        {"a dot off the canvas between dots in order", {{1, 1}, {4, 2}, {3, 40}, {5, 7}}},
        {"the first dot off the canvas", {{-1, 2}, {3, 4}, {8, 9}}},
        {"the last dot off the canvas", {{2, 2}, {3, 4}, {8, size}}},
        {"two dots at one place at the end", {{2, 2}, {9, 6}, {9, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A map that held one dot before, whose storage leaves no room to spare.
        DotMap map(size, {{1, 1}});
        std::vector<PixelPoint> handed = c.dots;
        map.Assign(size, handed);
        for (int y = -1; y <= size; ++y) {
            for (int x = -1; x <= size; ++x) {
                const PixelPoint from = {x, y};
                for (Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down}) {
                    ASSERT_EQ(map.Neighbour(from, arrow), NeighbourOverAllDots(c.dots, size, from, arrow))
                        << Where(from) << " arrow " << int(arrow);
                }
                int there = -1;
                for (size_t i = 0; i < c.dots.size(); ++i) {
                    if (c.dots[i].x == x && c.dots[i].y == y && x >= 0 && y >= 0 && x < size && y < size) {
                        there = static_cast<int>(i);
                    }
                }
                ASSERT_EQ(map.At(from), there) << Where(from);
            }
        }
    }
}

TEST(DotMap, NearestAndAt) {
    const DotMap map(100, {{10, 10}, {20, 10}, {10, 20}, {30, 30}});
    EXPECT_EQ(map.Nearest({15, 10}), 0);  // tie: the further left
    EXPECT_EQ(map.Nearest({15, 15}), 0);  // tie of three: the higher, then the left
    EXPECT_EQ(map.Nearest({11, 19}), 2);
    EXPECT_EQ(map.Nearest({99, 99}), 3);
    EXPECT_EQ(map.At({20, 10}), 1);
    EXPECT_EQ(map.At({21, 10}), -1);
    EXPECT_EQ(map.At({-1, 500}), -1);
    EXPECT_EQ(DotMap().Nearest({1, 1}), -1);
}

TEST(SamePlaceAtScale, KeepsThePlaceInThePicture) {
    const PixelPoint centre96 = ScaledGeometryFor(96).cubeCenter;
    const PixelPoint centre144 = ScaledGeometryFor(144).cubeCenter;
    EXPECT_EQ(Where(SamePlaceAtScale(centre96, centre96, 96, centre144, 144)), Where(centre144));
    EXPECT_EQ(Where(SamePlaceAtScale({92, 167}, centre96, 96, centre144, 144)), Where({138, 250}));
    EXPECT_EQ(Where(SamePlaceAtScale({138, 250}, centre144, 144, centre96, 96)), Where({92, 167}));
    EXPECT_EQ(Where(SamePlaceAtScale({100, 100}, centre96, 96, centre96, 96)), Where({100, 100}));
}

}  // namespace
