// Cut levels: how many levels a cut family has, which level a slider position
// selects, and the slider position that selects a level. Shared by the panel,
// which shows and sets the level, and the frame, which draws it.
#pragma once

#include <cstdint>

#include "common/cut_families.h"
#include "common/viewer_model.h"

// K, the number of cut levels of a family: its summed coordinates times N - 1,
// plus 1 (N for the horizontal cut, 2N - 1 for the vertical and 3N - 2 for the
// vertex cut).
int CutLevelCount(int granularity, int cutMode);

// The cut level of a slider position: L = (K * p) / 32767 in unsigned 32-bit
// arithmetic (product and quotient), L == K (only at p = 32767) becomes K - 1.
// Positions outside 0..32767 (only a hand-edited settings file brings them):
// the same unsigned arithmetic is applied, so a negative p is taken modulo
// 2^32 and the product may wrap; the result is then clamped to 0..K - 1, so
// any position yields a valid level of the family (a negative position usually
// lands on the top level, K - 1). For 0..32767 the clamp changes nothing
// beyond the L == K rule.
int32_t CutLevelFromPosition(int granularity, int cutMode, int32_t position);

// The slider position for a cut level: half a band into the band of positions
// that belongs to the level, (32767 / K) / 2 + round(level / K * 32767), so
// that CutLevelFromPosition of the result gives the level back. levelCount is
// K, the number of levels of the current cut mode (at least 1).
int32_t PositionForLevel(int32_t level, int levelCount);

// The same for the model's granularity and cut mode.
inline int CutLevelCount(const ViewerModel& m) {
    return CutLevelCount(m.granularity, m.cutMode);
}

inline int32_t CutLevelFromPosition(const ViewerModel& m, int32_t position) {
    return CutLevelFromPosition(m.granularity, m.cutMode, position);
}

// The level a frame draws while the cube is not cut open (cutPosition 0).
inline constexpr int32_t uncutLevel = -1;

// What the frame shows: uncutLevel while cutPosition is 0, otherwise the cut
// level of cutPosition.
inline int32_t ShownCutLevel(const ViewerModel& m) {
    return m.cutPosition == 0 ? uncutLevel : CutLevelFromPosition(m, m.cutPosition);
}
