// Surface and cut traversal: which lattice points are drawn and
// in which order. Neighbouring dots overlap and a later dot covers an earlier
// one, so these orders are a painter's algorithm: the exact sequence of
// plot(a, b, c) calls is part of the picture. Every walk below reproduces the
// drawing order step for step; do not reorder loops.
//
// Each walk takes n = N (granularity, >= 2) and calls plot(a, b, c) with ints
// 0 <= a, b, c <= M = N - 1. A loop "x = u down to v" visits u, u - 1, ..., v
// and nothing when u < v; "up to" likewise upward.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "common/cut_families.h"
#include "common/viewer_model.h"

// The uncut surface: every point with a = 0, b = 0 or c = 0, each once
// (3N^2 - 3N + 1 points).
template <class Plot>
void WalkSurface(int n, Plot&& plot) {
    const int m = n - 1;
    // 1. Upper face without its edges on a = 0 and b = 0.
    for (int b = m; b >= 1; --b)
        for (int a = m; a >= 1; --a) plot(a, b, 0);
    // 2. Lower-left face without its edge on a = 0.
    for (int a = m; a >= 1; --a)
        for (int c = m; c >= 0; --c) plot(a, 0, c);
    // 3. Lower-right face, whole; ends with the origin.
    for (int b = m; b >= 0; --b)
        for (int c = m; c >= 0; --c) plot(0, b, c);
}

// The horizontal cut at level 0 <= level <= N - 1: every point with c >= level
// on a = 0, b = 0 or c = level, each once.
template <class Plot>
void WalkHorizontalCut(int n, int level, Plot&& plot) {
    const int m = n - 1;
    // 1. Cut face without its edges on a = 0 and b = 0.
    for (int b = m; b >= 1; --b)
        for (int a = m; a >= 1; --a) plot(a, b, level);
    // 2. Lower-right face below the cut, without its edge on b = 0.
    for (int b = m; b >= 1; --b)
        for (int c = m; c >= level; --c) plot(0, b, c);
    // 3. Lower-left face below the cut, whole; ends with the edge a = b = 0.
    for (int a = m; a >= 0; --a)
        for (int c = m; c >= level; --c) plot(a, 0, c);
}

// The vertical cut at level 0 <= level <= 2N - 2: face points with
// a + b >= level + 2, then all points with a + b = level + 1, then all with
// a + b = level, each once.
template <class Plot>
void WalkVerticalCut(int n, int level, Plot&& plot) {
    const int m = n - 1;
    // 1. Upper face beyond the cut, without its edges.
    for (int b = m; b >= 1; --b)
        for (int a = m; a >= std::max(1, level + 2 - b); --a) plot(a, b, 0);
    // 2. The two side faces beyond the cut, column by column in pairs.
    for (int k = m; k >= level + 2; --k)
        for (int c = m; c >= 0; --c) {
            plot(0, k, c);
            plot(k, 0, c);
        }
    // 3. The cut face in two layers, the farther first; columns left to right,
    //    each column from its bottom up.
    for (int s = level + 1; s >= level; --s)
        for (int a = std::min(s, m); a >= std::max(0, s - m); --a) {
            const int b = s - a;
            for (int c = m; c >= 0; --c) plot(a, b, c);
        }
}

// The vertex cut at level 0 <= level <= 3N - 3: face points with
// a + b + c >= level + 2, then all points of the planes a + b + c = level + 2,
// level + 1 and level. Face points with a + b + c = level + 2 are plotted
// twice; the second plot (in the layer) is the one that shows.
template <class Plot>
void WalkVertexCut(int n, int level, Plot&& plot) {
    const int m = n - 1;
    // 1. Upper face beyond the cut, without its edges.
    for (int b = m; b >= 1; --b)
        for (int a = m; a >= std::max(1, level + 2 - b); --a) plot(a, b, 0);
    // 2. The two side faces beyond the cut without the edge a = b = 0,
    //    column by column in pairs.
    for (int k = m; k >= 1; --k)
        for (int c = m; c >= std::max(0, level + 2 - k); --c) {
            plot(0, k, c);
            plot(k, 0, c);
        }
    // 3. The front vertical edge beyond the cut.
    for (int c = m; c >= level + 2; --c) plot(0, 0, c);
    // 4. The cut face in three layers, the farthest first; each layer row by
    //    row from the top of the screen down, each row from left to right.
    for (int s = level + 2; s >= level; --s)
        for (int c = std::max(0, s - 2 * m); c <= std::min(m, s); ++c)
            for (int a = std::min(m, s - c); a >= std::max(0, s - c - m); --a) plot(a, s - c - a, c);
}

// The walk of each cut family, in the order of the rows of cutFamilies.
template <class Plot>
inline constexpr void (*cutWalks[])(int n, int level, Plot& plot) = {
    WalkHorizontalCut<Plot&>,
    WalkVerticalCut<Plot&>,
    WalkVertexCut<Plot&>,
};

// The cut of cutMode's family at a level already mapped from the position.
template <class Plot>
void WalkCut(int n, int cutMode, int level, Plot&& plot) {
    using Walks = decltype(cutWalks<std::remove_reference_t<Plot>>);
    static_assert(std::extent_v<Walks> == cutFamilyCount, "one walk per cut family");
    cutWalks<std::remove_reference_t<Plot>>[CutFamilyIndex(cutMode)](n, level, plot);
}

// The cube as a frame shows it: the surface for a negative level (uncutLevel),
// otherwise the cut of cutMode at level.
template <class Plot>
void WalkCube(int n, int cutMode, int32_t level, Plot&& plot) {
    if (level < 0) {
        WalkSurface(n, plot);
    } else {
        WalkCut(n, cutMode, level, plot);
    }
}
