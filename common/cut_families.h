// The cut families, one row each: everything the level arithmetic, the
// gradient strip, the panel and the traversal know of a family. A family's
// cutMode is its row's place counted from 1. Adding a family takes a row here,
// its walk in render/traversal.h and its button in the resource script.
#pragma once

#include "common/control_ids.h"
#include "common/viewer_model.h"

struct CutFamily {
    const char* name;
    // Level L cuts where this many lattice coordinates sum to L: c, a + b or
    // a + b + c. The levels run from 0 to that many times N - 1.
    int summedCoordinates;
    // The orientation slot whose corner colour ends the gradient strip.
    int stripEndSlot;
    // The panel's button that selects the family.
    int buttonId;
};

// The horizontal cut, the one a process starts with, comes first.
inline constexpr CutFamily cutFamilies[] = {
    {"horizontal", 1, 4, IDC_HORIZONTAL_CUT},
    {"vertical", 2, 2, IDC_VERTICAL_CUT},
    {"vertex", 3, 0, IDC_VERTEX_CUT},
};

inline constexpr int cutFamilyCount = sizeof cutFamilies / sizeof cutFamilies[0];

static_assert(horizontalCut == 1, "the horizontal cut is the first row");

inline constexpr bool IsCutFamily(int cutMode) {
    return cutMode >= 1 && cutMode <= cutFamilyCount;
}

// The row of the family a cutMode value stands for: any value that names no
// family is taken as the horizontal cut.
inline constexpr int CutFamilyIndex(int cutMode) {
    return IsCutFamily(cutMode) ? cutMode - 1 : horizontalCut - 1;
}

inline constexpr const CutFamily& CutFamilyOf(int cutMode) {
    return cutFamilies[CutFamilyIndex(cutMode)];
}

inline constexpr int CutModeButtonId(int cutMode) {
    return CutFamilyOf(cutMode).buttonId;
}

// The cutMode that a button selects, or 0 for a button of no family.
inline constexpr int CutModeOfButton(int id) {
    for (int cutMode = 1; cutMode <= cutFamilyCount; ++cutMode) {
        if (CutFamilyOf(cutMode).buttonId == id) return cutMode;
    }
    return 0;
}
