// Cube projection and sample colouring, without any drawing
// call: where a lattice point (a, b, c) lands on the canvas and which colour it
// has. The platform layer's PlotSample draws the dot from these two results.
//
// Lattice: M = N - 1, 0 <= a, b, c <= M. Axis a runs up-left, b up-right,
// c straight down; (0, 0, 0) is drawn at cubeCenter and is the corner of
// orientation slot 7.
//
// SamplePosition and SampleColour run for every plotted point (some 200,000 per
// frame at N = 256), so they are inline. Their arithmetic is done in double
// precision in exactly the order written, so that the results are bit-exact on
// every target (the build turns off FP contraction, and the 32-bit program
// uses SSE2 doubles); reordering a product changes pixels.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/viewer_model.h"

// The channel conversion shared by the cube and the gradient strip: with the
// correction round(sqrt(v * 255)), without it round(v), rounded half away from
// zero; the byte is the low eight bits of the rounded value. A v at or below
// zero gives 0 with the correction (sqrt is never taken of a negative); a v
// slightly below zero, the residue at the far end of a falling channel for
// N = 12 and N = 32, rounds to 0 without it.
inline uint8_t ChannelToByte(double v, bool brightnessCorrection) {
    int32_t rounded;
    if (brightnessCorrection) {
        rounded = v > 0.0 ? RoundHalfAwayFromZero(std::sqrt(v * 255.0)) : 0;
    } else {
        rounded = RoundHalfAwayFromZero(v);
    }
    return static_cast<uint8_t>(rounded & 0xFF);
}

// Canvas pixel of lattice point (a, b, c): each offset is rounded before it is
// added to the integer centre.
//   x = cubeCenter.x + round((b - a) * cellStep * halfRoot3)
//   y = cubeCenter.y + round((c - (a + b) * 0.5) * cellStep)
inline PixelPoint SamplePosition(const ViewerModel& m, int a, int b, int c) {
    const double dx = static_cast<double>(b - a) * m.cellStep * halfRoot3;
    const double dy = (static_cast<double>(c) - static_cast<double>(a + b) * 0.5) * m.cellStep;
    return PixelPoint{m.cubeCenter.x + RoundHalfAwayFromZero(dx), m.cubeCenter.y + RoundHalfAwayFromZero(dy)};
}

// One channel of lattice point (a, b, c) before conversion:
// origin + a * axis a + b * axis b + c * axis c, summed in this order.
// Precondition: orientation[7] in 0..7.
inline double SampleChannelValue(const ViewerModel& m, int a, int b, int c, int channel) {
    double v = static_cast<double>(cornerColors[m.orientation[7]][channel]);
    v = v + static_cast<double>(a) * m.axisVectors[0][channel];
    v = v + static_cast<double>(b) * m.axisVectors[1][channel];
    v = v + static_cast<double>(c) * m.axisVectors[2][channel];
    return v;
}

// Packed colour (R | G << 8 | B << 16) of lattice point (a, b, c), with the
// brightness correction when m.brightnessCorrection is non-zero.
inline uint32_t SampleColour(const ViewerModel& m, int a, int b, int c) {
    const bool correction = m.brightnessCorrection != 0;
    const uint8_t r = ChannelToByte(SampleChannelValue(m, a, b, c, 0), correction);
    const uint8_t g = ChannelToByte(SampleChannelValue(m, a, b, c, 1), correction);
    const uint8_t bl = ChannelToByte(SampleChannelValue(m, a, b, c, 2), correction);
    return PackColour(r, g, bl);
}
