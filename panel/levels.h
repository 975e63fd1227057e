// The cut level routines of the control panel that need no window: turning a
// level chosen with the level spin back into a slider position.
#pragma once

#include <cstdint>

// The slider position for a cut level: half a band into the band of positions
// that belongs to the level, (32767 / K) / 2 + round(level / K * 32767), so
// that CutLevelFromPosition of the result gives the level back. levelCount is
// K, the number of levels of the current cut mode (at least 1).
int32_t PositionForLevel(int32_t level, int levelCount);
