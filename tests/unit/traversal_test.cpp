#include "render/traversal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/levels.h"
#include "tests/unit/render_test_model.h"

namespace {

struct Point {
    int a, b, c;
    bool operator==(const Point& o) const { return a == o.a && b == o.b && c == o.c; }
};

std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.a << ", " << p.b << ", " << p.c << ")";
}

template <class Walk>
std::vector<Point> Record(Walk&& walk) {
    std::vector<Point> points;
    walk([&points](int a, int b, int c) { points.push_back({a, b, c}); });
    return points;
}

std::vector<Point> Surface(int n) {
    return Record([n](auto&& plot) { WalkSurface(n, plot); });
}
std::vector<Point> Horizontal(int n, int level) {
    return Record([n, level](auto&& plot) { WalkHorizontalCut(n, level, plot); });
}
std::vector<Point> Vertical(int n, int level) {
    return Record([n, level](auto&& plot) { WalkVerticalCut(n, level, plot); });
}
std::vector<Point> Vertex(int n, int level) {
    return Record([n, level](auto&& plot) { WalkVertexCut(n, level, plot); });
}

// Independent descriptions of what each order plots, as the number of times
// each lattice point is plotted (the sentence heading each order).
bool OnVisibleFace(int a, int b, int c) {
    return a == 0 || b == 0 || c == 0;
}

int SurfaceTimes(int a, int b, int c, int) {
    return OnVisibleFace(a, b, c) ? 1 : 0;
}
int HorizontalTimes(int a, int b, int c, int L) {
    return c >= L && (a == 0 || b == 0 || c == L) ? 1 : 0;
}
int VerticalTimes(int a, int b, int c, int L) {
    const int s = a + b;
    return (OnVisibleFace(a, b, c) && s >= L + 2) || s == L + 1 || s == L ? 1 : 0;
}
int VertexTimes(int a, int b, int c, int L) {
    const int s = a + b + c;
    return (OnVisibleFace(a, b, c) && s >= L + 2 ? 1 : 0) + (s >= L && s <= L + 2 ? 1 : 0);
}

using Times = int (*)(int, int, int, int);

// The description of each cut family's order, by cutMode.
struct CutDescription {
    int cutMode;
    Times times;
};
const CutDescription cutDescriptions[] = {{1, HorizontalTimes}, {2, VerticalTimes}, {3, VertexTimes}};

Times TimesOf(int cutMode) {
    for (const CutDescription& d : cutDescriptions) {
        if (d.cutMode == cutMode) return d.times;
    }
    return nullptr;
}

// The order WalkCut gives for cutMode, the way a frame reaches it.
std::vector<Point> Cut(int n, int cutMode, int level) {
    return Record([=](auto&& plot) { WalkCut(n, cutMode, level, plot); });
}

// Checks a recorded order against its description over every lattice point:
// every plot in range, every point plotted the expected number of times. Also
// checks the painter's rule: of two plotted neighbours the one nearer the
// origin (one coordinate one less) is last plotted later. The scans use plain
// comparisons and report the first mismatch, to stay fast at N = 256.
void CheckOrder(int n, int level, const std::vector<Point>& points, Times times) {
    const int M = n - 1;
    const size_t sn = static_cast<size_t>(n);
    auto index = [sn](const Point& p) {
        return (static_cast<size_t>(p.a) * sn + static_cast<size_t>(p.b)) * sn + static_cast<size_t>(p.c);
    };
    // Kept between calls, since allocating 16.7 million entries per call is
    // what would make N = 256 slow; every call leaves them cleared.
    static std::vector<uint8_t> count;
    static std::vector<int32_t> last;
    if (count.size() < sn * sn * sn) {
        count.assign(sn * sn * sn, 0);
        last.assign(sn * sn * sn, -1);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        ASSERT_TRUE(p.a >= 0 && p.a <= M && p.b >= 0 && p.b <= M && p.c >= 0 && p.c <= M)
            << "plot " << i << " " << p << " out of range, level " << level;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t at = index(points[i]);
        ++count[at];
        last[at] = static_cast<int32_t>(i);
    }
    std::string failure;
    for (size_t i = 0; i < points.size() && failure.empty(); ++i) {
        const Point& p = points[i];
        const int32_t mine = last[index(p)];
        const Point nearer[3] = {{p.a - 1, p.b, p.c}, {p.a, p.b - 1, p.c}, {p.a, p.b, p.c - 1}};
        for (const Point& q : nearer) {
            if (q.a < 0 || q.b < 0 || q.c < 0) continue;
            const int32_t theirs = last[index(q)];
            if (theirs >= 0 && theirs < mine) {
                failure =
                    (testing::Message() << q << " is last plotted before its farther neighbour " << p).GetString();
            }
        }
    }
    size_t expectedTotal = 0;
    for (int a = 0; a <= M; ++a)
        for (int b = 0; b <= M; ++b) {
            const uint8_t* row = &count[index(Point{a, b, 0})];
            for (int c = 0; c <= M; ++c) {
                const int expected = times(a, b, c, level);
                expectedTotal += static_cast<size_t>(expected);
                if (row[c] != expected && failure.empty()) {
                    failure = (testing::Message()
                               << Point{a, b, c} << " plotted " << int{row[c]} << " times, expected " << expected)
                                  .GetString();
                }
            }
        }
    for (const Point& p : points) {
        count[index(p)] = 0;
        last[index(p)] = -1;
    }
    EXPECT_EQ(failure, "") << "level " << level;
    EXPECT_EQ(points.size(), expectedTotal) << "level " << level;
}

// Every level of a family at granularity n.
std::vector<int> AllLevels(int n, int cutMode) {
    std::vector<int> levels;
    for (int level = 0; level < CutLevelCount(n, cutMode); ++level) levels.push_back(level);
    return levels;
}

// A sample of levels at N = 256, where a check scans 16.7 million points.
std::vector<int> SampleLevels(int n, int cutMode) {
    const int k = CutLevelCount(n, cutMode);
    return {0, 1, k / 2, k - 2, k - 1};
}

}  // namespace

// ---- Worked sequences -------------------------------------------------------

TEST(TraversalSurface, WorkedSequenceAtFour) {
    const std::vector<Point> points = Surface(4);
    ASSERT_EQ(points.size(), 37u);
    const std::vector<Point> first(points.begin(), points.begin() + 4);
    const std::vector<Point> lastFour(points.end() - 4, points.end());
    EXPECT_EQ(first, (std::vector<Point>{{3, 3, 0}, {2, 3, 0}, {1, 3, 0}, {3, 2, 0}}));
    EXPECT_EQ(lastFour, (std::vector<Point>{{0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}}));
}

TEST(TraversalHorizontal, WorkedSequenceLevelTwoAtFour) {
    const std::vector<Point> expected = {
        {3, 3, 2}, {2, 3, 2}, {1, 3, 2}, {3, 2, 2}, {2, 2, 2}, {1, 2, 2}, {3, 1, 2}, {2, 1, 2},
        {1, 1, 2}, {0, 3, 3}, {0, 3, 2}, {0, 2, 3}, {0, 2, 2}, {0, 1, 3}, {0, 1, 2}, {3, 0, 3},
        {3, 0, 2}, {2, 0, 3}, {2, 0, 2}, {1, 0, 3}, {1, 0, 2}, {0, 0, 3}, {0, 0, 2},
    };
    ASSERT_EQ(expected.size(), 23u);
    EXPECT_EQ(Horizontal(4, 2), expected);
}

TEST(TraversalVertical, WorkedSequenceLevelThreeAtFour) {
    std::vector<Point> expected = {{3, 3, 0}, {2, 3, 0}, {3, 2, 0}};
    for (Point column : {Point{3, 1, 0}, Point{2, 2, 0}, Point{1, 3, 0}, Point{3, 0, 0}, Point{2, 1, 0}, Point{1, 2, 0},
                         Point{0, 3, 0}})
        for (int c = 3; c >= 0; --c) expected.push_back({column.a, column.b, c});
    ASSERT_EQ(expected.size(), 31u);
    EXPECT_EQ(Vertical(4, 3), expected);
}

TEST(TraversalVertex, WorkedSequenceLevelSevenAtFour) {
    const std::vector<Point> expected = {
        {3, 3, 3}, {3, 3, 2}, {3, 2, 3}, {2, 3, 3}, {3, 3, 1}, {3, 2, 2}, {2, 3, 2}, {3, 1, 3}, {2, 2, 3}, {1, 3, 3},
    };
    EXPECT_EQ(Vertex(4, 7), expected);
}

// ---- Level 0 and the top level ---------------------------------------------

TEST(TraversalLevelZero, ShowsTheSurfacePointSet) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        // The surface description applied to each family's level 0.
        CheckOrder(n, 0, Horizontal(n, 0), SurfaceTimes);
        CheckOrder(n, 0, Vertical(n, 0), SurfaceTimes);
        // Vertex: the surface, with the points a + b + c = 2 plotted twice.
        CheckOrder(n, 0, Vertex(n, 0),
                   [](int a, int b, int c, int) { return SurfaceTimes(a, b, c, 0) + (a + b + c == 2 ? 1 : 0); });
    }
}

TEST(TraversalLevelZero, VertexCutAtFourPlotsFortyThreeWithSixTwice) {
    const std::vector<Point> points = Vertex(4, 0);
    EXPECT_EQ(points.size(), 43u);
    int twice = 0;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            for (int c = 0; c < 4; ++c) {
                int times = 0;
                for (const Point& p : points) times += p == Point{a, b, c};
                if (times == 2) {
                    ++twice;
                    EXPECT_EQ(a + b + c, 2);
                }
            }
    EXPECT_EQ(twice, 6);
    // The last layer is a + b + c = 0: the origin is plotted last of all.
    EXPECT_EQ(points.back(), (Point{0, 0, 0}));
}

TEST(TraversalTopLevel, LeavesBottomFaceFarEdgeAndFarCorner) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        const int M = n - 1;
        // Horizontal: the bottom face c = M, N^2 points.
        const int top = CutLevelCount(n, 1) - 1;
        CheckOrder(n, top, Horizontal(n, top), [](int, int, int c, int L) { return c == L ? 1 : 0; });
        EXPECT_EQ(Horizontal(n, top).size(), static_cast<size_t>(n) * static_cast<size_t>(n));
        // Vertical: the far vertical edge (M, M, c), c = M down to 0.
        std::vector<Point> edge;
        for (int c = M; c >= 0; --c) edge.push_back({M, M, c});
        EXPECT_EQ(Vertical(n, CutLevelCount(n, 2) - 1), edge);
        // Vertex: the far corner alone.
        EXPECT_EQ(Vertex(n, CutLevelCount(n, 3) - 1), (std::vector<Point>{{M, M, M}}));
    }
}

// ---- Every level of every offered N against the set descriptions -----------

TEST(TraversalSurface, EveryOfferedGranularity) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        const std::vector<Point> points = Surface(n);
        CheckOrder(n, 0, points, SurfaceTimes);
        EXPECT_EQ(points.size(), static_cast<size_t>(3 * n * n - 3 * n + 1));
        EXPECT_EQ(points.back(), (Point{0, 0, 0}));
    }
}

// Every level of every family up to N = 32; at N = 256, where a check scans
// 16.7 million points, a sample of each family's levels.
TEST(TraversalCut, EveryLevelOfEveryFamilyMatchesItsDescription) {
    for (int cutMode = 1; cutMode <= cutFamilyCount; ++cutMode) {
        const Times times = TimesOf(cutMode);
        ASSERT_NE(times, nullptr) << "no description of " << cutFamilies[cutMode - 1].name;
        for (int n : granularityChoices) {
            const std::vector<int> levels = n > 32 ? SampleLevels(n, cutMode) : AllLevels(n, cutMode);
            for (int level : levels) {
                SCOPED_TRACE(testing::Message() << CutFamilyOf(cutMode).name << " n " << n << " level " << level);
                CheckOrder(n, level, Cut(n, cutMode, level), times);
                if (HasFailure()) return;
            }
        }
    }
}

// ---- Order within the cut faces --------------------------------------------

TEST(TraversalVertical, CutFaceLayersFartherFirstColumnsLeftToRightBottomUp) {
    for (int n : {4, 8, 16}) {
        const int M = n - 1;
        for (int level : AllLevels(n, 2)) {
            SCOPED_TRACE(testing::Message() << "n " << n << " level " << level);
            const std::vector<Point> points = Vertical(n, level);
            size_t layerPoints = 0;
            for (int a = 0; a <= M; ++a)
                for (int b = 0; b <= M; ++b)
                    if (a + b == level || a + b == level + 1) layerPoints += static_cast<size_t>(n);
            ASSERT_GE(points.size(), layerPoints);
            const size_t from = points.size() - layerPoints;
            for (size_t i = from + 1; i < points.size(); ++i) {
                const Point& p = points[i - 1];
                const Point& q = points[i];
                const int ps = p.a + p.b, qs = q.a + q.b;
                ASSERT_TRUE(qs == ps || (ps == level + 1 && qs == level)) << p << " then " << q;
                if (qs != ps) continue;
                // Same layer: screen x grows with b - a; within a column c falls.
                const int px = p.b - p.a, qx = q.b - q.a;
                ASSERT_TRUE(qx > px || (qx == px && q.c < p.c)) << p << " then " << q;
            }
        }
    }
}

TEST(TraversalVertex, CutFaceLayersFarthestFirstRowsTopDownLeftToRight) {
    for (int n : {4, 8, 16}) {
        const int M = n - 1;
        for (int level : AllLevels(n, 3)) {
            SCOPED_TRACE(testing::Message() << "n " << n << " level " << level);
            const std::vector<Point> points = Vertex(n, level);
            size_t layerPoints = 0;
            for (int a = 0; a <= M; ++a)
                for (int b = 0; b <= M; ++b)
                    for (int c = 0; c <= M; ++c)
                        if (a + b + c >= level && a + b + c <= level + 2) ++layerPoints;
            ASSERT_GE(points.size(), layerPoints);
            const size_t from = points.size() - layerPoints;
            for (size_t i = from + 1; i < points.size(); ++i) {
                const Point& p = points[i - 1];
                const Point& q = points[i];
                const int ps = p.a + p.b + p.c, qs = q.a + q.b + q.c;
                ASSERT_TRUE(qs == ps || qs == ps - 1) << p << " then " << q;
                if (qs != ps) continue;
                // Same layer: screen y grows with c, screen x with b - a.
                ASSERT_TRUE(q.c > p.c || (q.c == p.c && q.b - q.a > p.b - p.a)) << p << " then " << q;
            }
            if (from < points.size()) {
                const Point& first = points[from];
                ASSERT_LE(first.a + first.b + first.c, level + 2);
            }
        }
    }
}

// ---- WalkCut dispatch -------------------------------------------------------

TEST(TraversalWalkCut, DispatchesByCutMode) {
    auto walkCut = [](int n, int mode, int level) {
        return Record([=](auto&& plot) { WalkCut(n, mode, level, plot); });
    };
    EXPECT_EQ(walkCut(6, 1, 2), Horizontal(6, 2));
    EXPECT_EQ(walkCut(6, 2, 4), Vertical(6, 4));
    EXPECT_EQ(walkCut(6, 3, 5), Vertex(6, 5));
}
