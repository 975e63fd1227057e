#include "common/levels.h"

int CutLevelCount(int granularity, int cutMode) {
    return CutFamilyOf(cutMode).summedCoordinates * (granularity - 1) + 1;
}

int32_t CutLevelFromPosition(int granularity, int cutMode, int32_t position) {
    const int levelCount = CutLevelCount(granularity, cutMode);
    if (levelCount < 1) return 0;  // only for a granularity below 1
    const uint32_t k = static_cast<uint32_t>(levelCount);
    // Product and quotient in unsigned 32-bit arithmetic; a
    // position outside 0..32767 wraps here and is caught by the clamp below.
    const uint32_t level = k * static_cast<uint32_t>(position) / static_cast<uint32_t>(cutPositionMax);
    // L == K happens at p = 32767 and becomes K - 1; anything larger can only
    // come from a position outside 0..32767 and is clamped the same way.
    if (level >= k) return static_cast<int32_t>(k - 1);
    return static_cast<int32_t>(level);
}

int32_t PositionForLevel(int32_t level, int levelCount) {
    if (levelCount < 1) return 0;
    // The spin can hand over a level outside 0..K-1 (its range lags a change of
    // cut mode or granularity); clamped, the position stays inside 0..32767 and
    // inside a band that maps back to a real level.
    if (level < 0) level = 0;
    if (level > levelCount - 1) level = levelCount - 1;
    const int32_t halfBand = (cutPositionMax / levelCount) / 2;
    const double offset = static_cast<double>(level) / levelCount * cutPositionMax;
    return halfBand + RoundHalfAwayFromZero(offset);
}
