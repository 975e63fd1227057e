#include "panel/levels.h"

#include "common/viewer_model.h"

int32_t PositionForLevel(int32_t level, int levelCount) {
    if (levelCount < 1) return 0;
    // The spin can hand over a level outside 0..K-1 (its range lags a change of
    // cut mode or granularity); clamped, the position stays inside 0..32767 and
    // inside a band that maps back to a real level.
    if (level < 0) level = 0;
    if (level > levelCount - 1) level = levelCount - 1;
    const int32_t halfBand = (cutPositionMax / levelCount) / 2;
    const double offset = static_cast<double>(level) / levelCount * 32767.0;
    return halfBand + RoundHalfAwayFromZero(offset);
}
