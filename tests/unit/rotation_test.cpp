#include "canvas/rotation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

using Orientation = std::array<int8_t, 8>;

class PointerZone : public ::testing::Test {
protected:
    PointerZone() { model.cubeCenter = {240, 256}; }
    // Zone at an offset from the centre vertex, dy upward.
    DirectionZone At(int dx, int dy) const { return ZoneOfPointer(240 + dx, 256 - dy, model); }

    ViewerModel model;
};

// Row of the zone table that a (code, cursor) pair belongs to; the fourteen
// pairs are all different.
int RowOf(DirectionZone zone) {
    static const std::map<std::pair<int, DirectionCursor>, int> rows = {
        {{9, DirectionCursor::StandardArrow}, 1}, {{0, DirectionCursor::ZZ}, 2},   {{-1, DirectionCursor::RD}, 3},
        {{+2, DirectionCursor::LD}, 4},           {{-2, DirectionCursor::ZU}, 5},  {{+3, DirectionCursor::RD}, 6},
        {{+1, DirectionCursor::ZU}, 7},           {{-3, DirectionCursor::LD}, 8},  {{+3, DirectionCursor::RU}, 9},
        {{-1, DirectionCursor::ZD}, 10},          {{+1, DirectionCursor::LU}, 11}, {{-3, DirectionCursor::LU}, 12},
        {{+2, DirectionCursor::ZD}, 13},          {{-2, DirectionCursor::RU}, 14},
    };
    auto it = rows.find({zone.code, zone.cursor});
    return it == rows.end() ? -1 : it->second;
}

// The zone row worked out from the outline of the cube with integer arithmetic
// only: the disc of radius 180, the mirror disc of radius 32, the line dy = 90,
// the two lines from the bottom vertex (0, -180) through the upper vertices
// (-+90*sqrt3, 90), and the rays at multiples of 60 degrees from straight up.
int GeometricRow(int dx, int dy) {
    const long long r2 = 1LL * dx * dx + 1LL * dy * dy;
    if (r2 > 180 * 180) return 1;
    if (r2 < 32 * 32) return 2;
    if (dy > 90) return dx <= 0 ? 3 : 4;
    const long long rise = dy + 180;  // >= 0 inside the disc
    const long long dx2 = 1LL * dx * dx, dy2 = 1LL * dy * dy;
    // Closer to straight down than the rays at +-120 degrees.
    const bool nearDown = dy < 0 && dx2 < 3 * dy2;
    // Below the rays at +-60 degrees.
    const bool belowSixty = dy <= 0 || dx2 > 3 * dy2;
    if (dx < 0 && 3 * dx2 > rise * rise) return nearDown ? 5 : 6;
    if (dx > 0 && 3 * dx2 > rise * rise) return nearDown ? 7 : 8;
    if (dx == 0) return dy < 0 ? 9 : 14;  // straight down is 180 degrees, up is 0
    if (dx > 0) return nearDown ? 9 : belowSixty ? 10 : 11;
    return nearDown ? 12 : belowSixty ? 13 : 14;
}

TEST_F(PointerZone, SamplePointOfEveryRow) {
    struct Case {
        int dx, dy, row;
        int8_t code;
        DirectionCursor cursor;
    };
    const Case cases[] = {
        {0, -181, 1, 9, DirectionCursor::StandardArrow},
        {200, 0, 1, 9, DirectionCursor::StandardArrow},
        {0, 0, 2, 0, DirectionCursor::ZZ},
        {31, 5, 2, 0, DirectionCursor::ZZ},
        {-50, 120, 3, -1, DirectionCursor::RD},
        {50, 120, 4, +2, DirectionCursor::LD},
        {-60, -150, 5, -2, DirectionCursor::ZU},
        {-150, -20, 6, +3, DirectionCursor::RD},
        {60, -150, 7, +1, DirectionCursor::ZU},
        {150, -20, 8, -3, DirectionCursor::LD},
        {20, -100, 9, +3, DirectionCursor::RU},
        {60, 0, 10, -1, DirectionCursor::ZD},
        {30, 60, 11, +1, DirectionCursor::LU},
        {-20, -100, 12, -3, DirectionCursor::LU},
        {-60, 0, 13, +2, DirectionCursor::ZD},
        {-30, 60, 14, -2, DirectionCursor::RU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
        const DirectionZone zone = At(c.dx, c.dy);
        EXPECT_EQ(zone.code, c.code);
        EXPECT_EQ(zone.cursor, c.cursor);
        EXPECT_EQ(RowOf(zone), c.row);
    }
}

TEST_F(PointerZone, WorkedClickBelowRightOfCentre) {
    const DirectionZone zone = ZoneOfPointer(260, 356, model);
    EXPECT_EQ(RowOf(zone), 9);
    EXPECT_EQ(zone.code, 3);
    EXPECT_STREQ(DirectionCursorName(zone.cursor), L"DIR_RU");
}

TEST_F(PointerZone, ColumnsThroughTheCentre) {
    for (int dy = 32; dy <= 90; ++dy) {
        EXPECT_EQ(At(0, dy).code, -2) << dy;
        EXPECT_EQ(At(1, dy).code, +1) << dy;
    }
    for (int dy = 91; dy <= 180; ++dy) EXPECT_EQ(At(0, dy).code, -1) << dy;
    for (int dy = 91; dy <= 179; ++dy) EXPECT_EQ(At(1, dy).code, +2) << dy;
    EXPECT_EQ(At(1, 180).code, noDirection);
    EXPECT_EQ(At(1, 180).cursor, DirectionCursor::StandardArrow);
    for (int dy = -32; dy >= -180; --dy) {
        EXPECT_EQ(At(0, dy).code, +3) << dy;
        EXPECT_EQ(At(0, dy).cursor, DirectionCursor::RU) << dy;
    }
}

TEST_F(PointerZone, BoundsOfTheDiscs) {
    // r^2 = 1024 is already a turn, r^2 = 1023 or less the mirror.
    EXPECT_EQ(At(0, 32).code, -2);
    EXPECT_EQ(At(0, -32).code, +3);
    EXPECT_EQ(At(0, 31).code, 0);
    EXPECT_EQ(At(0, 31).cursor, DirectionCursor::ZZ);
    // r^2 = 32400 is inside: the bottom and top vertices.
    EXPECT_EQ(At(0, -180).code, +3);
    EXPECT_EQ(At(0, 180).code, -1);
    // The drawn side vertices lie just outside the disc.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            SCOPED_TRACE(::testing::Message() << sx << " " << sy);
            EXPECT_EQ(At(156 * sx, 90 * sy).code, noDirection);
            EXPECT_EQ(At(156 * sx, 90 * sy).cursor, DirectionCursor::StandardArrow);
        }
    EXPECT_EQ(At(-180, 0).code, +3);
    EXPECT_EQ(At(180, 0).code, -3);
}

TEST_F(PointerZone, WholeCanvasAgreesWithTheOutlineGeometry) {
    int mismatches = 0;
    for (int y = 0; y < canvasSize; ++y)
        for (int x = 0; x < canvasSize; ++x) {
            const int dx = x - 240, dy = 256 - y;
            const int row = RowOf(ZoneOfPointer(x, y, model));
            const int expected = GeometricRow(dx, dy);
            if (row != expected && ++mismatches <= 10)
                ADD_FAILURE() << "(" << x << ", " << y << ") row " << row << ", geometry " << expected;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(PointerZone, EveryZoneIsOneConnectedRegion) {
    std::vector<int> rowAt(canvasSize * canvasSize);
    for (int y = 0; y < canvasSize; ++y)
        for (int x = 0; x < canvasSize; ++x) rowAt[y * canvasSize + x] = RowOf(ZoneOfPointer(x, y, model));
    std::vector<bool> seen(canvasSize * canvasSize, false);
    std::map<int, int> regions;
    for (int start = 0; start < canvasSize * canvasSize; ++start) {
        if (seen[start]) continue;
        const int row = rowAt[start];
        ++regions[row];
        std::vector<int> stack = {start};
        seen[start] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            const int px = p % canvasSize, py = p / canvasSize;
            // Diagonal neighbours count: where a zone narrows to a point at a
            // vertex of the outline, its last pixel touches the rest only at
            // a corner.
            for (int qy = py - 1; qy <= py + 1; ++qy)
                for (int qx = px - 1; qx <= px + 1; ++qx) {
                    if (qx < 0 || qx >= canvasSize || qy < 0 || qy >= canvasSize) continue;
                    const int q = qy * canvasSize + qx;
                    if (!seen[q] && rowAt[q] == row) {
                        seen[q] = true;
                        stack.push_back(q);
                    }
                }
        }
    }
    EXPECT_EQ(regions.size(), 14u);
    for (const auto& [row, count] : regions) {
        EXPECT_NE(row, -1);
        EXPECT_EQ(count, 1) << "row " << row;
    }
}

TEST(DirectionCursorName, NamesTheResources) {
    EXPECT_EQ(DirectionCursorName(DirectionCursor::StandardArrow), nullptr);
    const std::pair<DirectionCursor, const wchar_t*> names[] = {
        {DirectionCursor::LU, L"DIR_LU"}, {DirectionCursor::ZD, L"DIR_ZD"}, {DirectionCursor::RU, L"DIR_RU"},
        {DirectionCursor::ZU, L"DIR_ZU"}, {DirectionCursor::RD, L"DIR_RD"}, {DirectionCursor::LD, L"DIR_LD"},
        {DirectionCursor::ZZ, L"DIR_ZZ"},
    };
    for (const auto& [cursor, name] : names) EXPECT_STREQ(DirectionCursorName(cursor), name);
    EXPECT_STREQ(CrossHairCursorName(), L"DIR_SET");
}

Orientation Identity() {
    Orientation o{};
    SetIdentityOrientation(o.data());
    return o;
}

Orientation Rotated(Orientation o, int code) {
    RotateOrientation(o.data(), code);
    return o;
}

// Every orientation reachable from the identity with the given moves.
std::set<Orientation> Reachable(const std::vector<int>& codes) {
    std::set<Orientation> found = {Identity()};
    std::vector<Orientation> queue = {Identity()};
    while (!queue.empty()) {
        const Orientation o = queue.back();
        queue.pop_back();
        for (int code : codes) {
            const Orientation next = Rotated(o, code);
            if (found.insert(next).second) queue.push_back(next);
        }
    }
    return found;
}

TEST(RotateOrientation, WorkedMovesFromTheIdentity) {
    EXPECT_EQ(Rotated(Identity(), +3), (Orientation{1, 4, 5, 0, 3, 7, 2, 6}));
    EXPECT_EQ(Rotated(Identity(), 0), (Orientation{2, 5, 0, 6, 7, 1, 3, 4}));
    EXPECT_EQ(Rotated(Rotated(Identity(), +3), -3), Identity());
}

// Slots: 7 centre, 6 upper-left, 5 upper-right, 4 bottom, 2 top, 3 lower-left,
// 1 lower-right, 0 far corner. Each move is given as the cycles along which the
// shown corners travel on the screen; the corner at place c[i] goes to c[i+1].
TEST(RotateOrientation, CornersTravelAlongTheDescribedCycles) {
    struct Move {
        int code;
        std::vector<std::vector<int>> cycles;
    };
    const Move moves[] = {
        {+3, {{7, 5, 2, 6}, {4, 1, 0, 3}}},    {-3, {{7, 6, 2, 5}, {4, 3, 0, 1}}}, {+1, {{7, 6, 3, 4}, {5, 2, 0, 1}}},
        {-1, {{7, 4, 3, 6}, {5, 1, 0, 2}}},    {+2, {{7, 4, 1, 5}, {6, 3, 0, 2}}}, {-2, {{7, 5, 1, 4}, {6, 2, 0, 3}}},
        {0, {{7, 4}, {6, 3}, {5, 1}, {2, 0}}},
    };
    // Distinct bytes that are not slot numbers, so a wrong source slot shows.
    const Orientation start = {10, 11, 12, 13, 14, 15, 16, 17};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.code);
        const Orientation after = Rotated(start, m.code);
        for (const auto& cycle : m.cycles)
            for (size_t i = 0; i < cycle.size(); ++i) {
                const int from = cycle[i], to = cycle[(i + 1) % cycle.size()];
                EXPECT_EQ(after[to], start[from]) << "place " << from << " -> " << to;
            }
    }
}

TEST(RotateOrientation, InverseAndPeriodHoldForEveryOrientation) {
    const std::set<Orientation> all = Reachable({-3, -2, -1, 0, 1, 2, 3});
    ASSERT_EQ(all.size(), 48u);
    for (const Orientation& o : all) {
        EXPECT_TRUE(IsCubeSymmetry(o.data()));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(Rotated(Rotated(o, +k), -k), o) << k;
            EXPECT_EQ(Rotated(Rotated(o, -k), +k), o) << k;
            for (int code : {+k, -k}) {
                Orientation turned = o;
                for (int i = 0; i < 4; ++i) {
                    RotateOrientation(turned.data(), code);
                    if (i < 3) {
                        EXPECT_NE(turned, o) << code << " after " << i + 1;
                    }
                }
                EXPECT_EQ(turned, o) << code;
            }
        }
        EXPECT_NE(Rotated(o, 0), o);
        EXPECT_EQ(Rotated(Rotated(o, 0), 0), o);
    }
}

TEST(RotateOrientation, QuarterTurnsReachTheRotationsAndTheMirrorTheRest) {
    const std::set<Orientation> turns = Reachable({-3, -2, -1, 1, 2, 3});
    EXPECT_EQ(turns.size(), 24u);
    for (const Orientation& o : turns) EXPECT_TRUE(IsCubeSymmetry(o.data()));
    const std::set<Orientation> all = Reachable({-3, -2, -1, 0, 1, 2, 3});
    EXPECT_EQ(all.size(), 48u);
    // The mirror alone leads out of the rotations.
    for (const Orientation& o : turns) EXPECT_EQ(turns.count(Rotated(o, 0)), 0u);
}

TEST(RotateOrientation, CodesOutsideTheMovesChangeNothing) {
    const Orientation start = Rotated(Rotated(Identity(), +1), -2);
    for (int code : {9, 4, -4, 8, 100, -128, 127}) EXPECT_EQ(Rotated(start, code), start) << code;
    // The bytes are moved as they are, even when they are no permutation.
    EXPECT_EQ(Rotated(Orientation{5, 5, 5, 5, 1, 1, 1, 1}, +3), (Orientation{5, 1, 1, 5, 5, 1, 5, 1}));
}

TEST(NextPickTarget, CyclesThroughTheFourSlots) {
    const std::pair<int8_t, int8_t> steps[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}};
    for (const auto& [before, after] : steps) EXPECT_EQ(NextPickTarget(before), after) << int{before};
    for (int8_t start = 0; start < 4; ++start) {
        int8_t mode = start;
        for (int i = 0; i < 4; ++i) mode = NextPickTarget(mode);
        EXPECT_EQ(mode, start);
    }
}

}  // namespace
