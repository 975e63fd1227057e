/*
 * Works out the gradient constants from which StripBandColour and WalkStripBands derive each
 * band's colour and edges.
 */
#include "render/strip.h"

#include "common/levels.h"

StripGradient MakeStripGradient(const ViewerModel& m) {
    StripGradient g{};
    g.levelCount = CutLevelCount(m.granularity, m.cutMode);
    const int32_t* start = cornerColors[m.orientation[7]];
    const int32_t* end = cornerColors[m.orientation[CutFamilyOf(m.cutMode).stripEndSlot]];
    for (int ch = 0; ch < 3; ++ch) {
        g.start[ch] = static_cast<double>(start[ch]);
        // Difference in integers, quotient in double precision.
        const int32_t difference = end[ch] - start[ch];
        // K bands have K - 1 steps between them: 0 to 255 over 256 bands steps by 1.
        g.step[ch] = g.levelCount > 1 ? static_cast<double>(difference) / static_cast<double>(g.levelCount - 1) : 0.0;
    }
    // Kept fractional; WalkStripBands rounds only cumulative edges.
    g.bandHeight =
        g.levelCount > 0 ? static_cast<double>(m.scaled.stripHeight) / static_cast<double>(g.levelCount) : 0.0;
    return g;
}
