// Shared set-up for the render unit tests: a ViewerModel as start-up leaves
// it (identity orientation unless given, cubeCenter (240, 256), the strip's
// left and right) with cellStep, dotRadius and axisVectors derived.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/viewer_model.h"
#include "render/projection.h"

namespace render_test {

inline ViewerModel MakeModel(int granularity, int cutMode = 1, int brightnessCorrection = 0,
                             const int8_t* orientation = nullptr) {
    ViewerModel m;
    m.granularity = static_cast<int16_t>(granularity);
    m.cutMode = static_cast<int8_t>(cutMode);
    m.brightnessCorrection = static_cast<int8_t>(brightnessCorrection);
    if (orientation) {
        for (int s = 0; s < 8; ++s) m.orientation[s] = orientation[s];
    } else {
        SetIdentityOrientation(m.orientation);
    }
    m.cubeCenter = {240, 256};
    m.stripRect.left = stripLeft;
    m.stripRect.right = stripRight;
    DeriveGeometry(m);
    return m;
}

// All 48 turns and mirror images, found by brute force over the permutations.
inline std::vector<std::array<int8_t, 8>> AllCubeSymmetries() {
    std::array<int8_t, 8> p = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::array<int8_t, 8>> result;
    do {
        if (IsCubeSymmetry(p.data())) result.push_back(p);
    } while (std::next_permutation(p.begin(), p.end()));
    return result;
}

}  // namespace render_test
