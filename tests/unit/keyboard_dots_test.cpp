#include "canvas/keyboard_dots.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "canvas/rotation.h"
#include "common/levels.h"

namespace {

constexpr uint32_t clearGrey = PackColour(220, 220, 220);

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

// A frame painted as the program paints one: every point of the walk in its
// order, a disc of the dot radius in the point's colour (round by distance,
// not GDI's shape, which the program reads back from its frame anyway), with
// a black rim one pixel wide where the dots carry an outline.
class Frame {
public:
    explicit Frame(const ViewerModel& m)
        : size_(m.scaled.canvasSize), pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_), clearGrey) {
        const int r = m.dotRadius;
        const bool outlined = r > m.scaled.plainDotRadiusMax;
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint at = SamplePosition(m, a, b, c);
            const uint32_t colour = SampleColour(m, a, b, c);
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    if (d2 > r * r) continue;
                    Set(at.x + dx, at.y + dy, outlined && d2 > (r - 1) * (r - 1) ? 0u : colour);
                }
            }
        });
    }
    void Set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[static_cast<size_t>(y * size_ + x)] = colour;
    }
    uint32_t operator()(int x, int y) const {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return clearGrey;
        return pixels_[static_cast<size_t>(y * size_ + x)];
    }

private:
    int size_;
    std::vector<uint32_t> pixels_;
};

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
    std::vector<PixelPoint> found;
    DotMap kept;
    const size_t order[] = {13, 0, 9, 7, 15, 1, 12, 4, 14};
    for (size_t k : order) {
        const State& s = states[k];
        SCOPED_TRACE(s.what);
        const ViewerModel m = ModelOf(s);
        const Frame frame(m);
        const std::vector<PixelPoint> fresh = PickableDots(m, frame);
        finder.Find(m, frame, found);
        ASSERT_EQ(found.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            ASSERT_TRUE(found[i].x == fresh[i].x && found[i].y == fresh[i].y) << i;
        }
        kept.Assign(m.scaled.canvasSize, found);
        const DotMap freshMap(m.scaled.canvasSize, fresh);
        for (int y = 0; y < m.scaled.canvasSize; y += 3) {
            for (int x = 0; x < m.scaled.canvasSize; x += 3) {
                ASSERT_EQ(kept.At({x, y}), freshMap.At({x, y})) << Where({x, y});
            }
        }
        for (const PixelPoint& dot : fresh) ASSERT_EQ(kept.At(dot), freshMap.At(dot)) << Where(dot);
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
