// The gradient strip beside the cube: K bands stacked in the strip's place
// (m.scaled's stripLeft to stripRight, stripTop down stripHeight pixels), from
// the colour of orientation slot 7 to that of the cut family's end slot. This
// is the arithmetic only; the frame fills each band's rectangle in its colour.
#pragma once

#include <cstdint>

#include "common/viewer_model.h"
#include "render/projection.h"

// Per-frame constants of the strip for the model's cutMode and orientation.
struct StripGradient {
    int levelCount;     // K: N, 2N - 1 or 3N - 2
    double start[3];    // S = cornerColors[orientation[7]], per channel
    double step[3];     // d = (E - S) / (K - 1), difference in integers
    double bandHeight;  // H = the scaled stripHeight / K
};

// S, d, K and H for the model, E being the colour of the corner in the cut
// family's strip end slot. Preconditions as for ComputeAxisVectors
// (granularity >= 2, orientation entries in 0..7); should K be 1 the step is 0.
StripGradient MakeStripGradient(const ViewerModel& m);

// Packed colour of band i: per channel v = i * d + S, converted with
// ChannelToByte (square-root correction when brightnessCorrection is set).
inline uint32_t StripBandColour(const StripGradient& g, int i, bool brightnessCorrection) {
    uint8_t channel[3];
    for (int ch = 0; ch < 3; ++ch) {
        const double v = static_cast<double>(i) * g.step[ch] + g.start[ch];
        channel[ch] = ChannelToByte(v, brightnessCorrection);
    }
    return PackColour(channel[0], channel[1], channel[2]);
}

// For i = 0 .. K - 1: stripRect.top = the previous bottom (stripTop before the
// first band), stripRect.bottom = stripTop + round((i + 1) * H), then
// fill(const PixelRect& stripRect, uint32_t packedColour). stripRect.left and
// right (stripLeft and stripRight from the start) are not touched. A band
// whose bounds round to the same value (top == bottom) is still handed to
// fill, which then paints nothing.
// Afterwards stripRect holds the last band, whose bottom is stripTop +
// stripHeight.
template <class Fill>
void WalkStripBands(ViewerModel& m, Fill&& fill) {
    const StripGradient g = MakeStripGradient(m);
    const bool correction = m.brightnessCorrection != 0;
    const int32_t top = m.scaled.stripTop;
    m.stripRect.bottom = top;
    for (int i = 0; i < g.levelCount; ++i) {
        const uint32_t colour = StripBandColour(g, i, correction);
        m.stripRect.top = m.stripRect.bottom;
        m.stripRect.bottom = top + RoundHalfAwayFromZero(static_cast<double>(i + 1) * g.bandHeight);
        fill(static_cast<const PixelRect&>(m.stripRect), colour);
    }
}
