/*
 * Finds the lattice point drawn nearest to a colour and the cut level that brings a point to the
 * front. The search takes one channel at a time, trying each coordinate on the axis that drives
 * it. That suffices because squared RGB distance is a sum of one term per channel, so the smallest
 * terms give the smallest sum.
 */
#include "canvas/cube_search.h"

#include <cmath>

#include "common/cut_families.h"

namespace {

// The point with coordinate t on `axis` and 0 on the others.
LatticePoint OnAxis(int axis, int t) {
    LatticePoint p = {0, 0, 0};
    (axis == 0 ? p.a : axis == 1 ? p.b : p.c) = t;
    return p;
}

double ChannelValueAt(const ViewerModel& m, LatticePoint p, int channel) {
    return SampleChannelValue(m, p.a, p.b, p.c, channel);
}

// The axis whose steps change `channel`; every orientation of the cube gives
// each channel exactly one.
int AxisOfChannel(const ViewerModel& m, int channel) {
    for (int axis = 0; axis < 3; ++axis) {
        if (m.axisVectors[axis][channel] != 0.0) return axis;
    }
    // For a channel that no axis changes, its own number serves, which keeps the result a valid
    // axis.
    return channel;
}

struct ChannelChoice {
    int t;
    int drawnDistance;
    int drawn;
    double valueDistance;
    double value;
};

// Whether candidate x is a better match for the channel than y.
bool Better(const ChannelChoice& x, const ChannelChoice& y) {
    if (x.drawnDistance != y.drawnDistance) return x.drawnDistance < y.drawnDistance;
    if (x.drawn != y.drawn) return x.drawn > y.drawn;
    if (x.valueDistance != y.valueDistance) return x.valueDistance < y.valueDistance;
    // Full ties compare false, so the candidate found first stays.
    return x.value < y.value;
}

}  // namespace

int64_t PackedColourDistance(uint32_t x, uint32_t y) {
    int64_t sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // Signed 64-bit operands keep a negative difference from wrapping: bytes 0x10 and 0x20
        // give -16, which adds 256. Bits above the low 24 are ignored.
        const int64_t d = static_cast<int64_t>((x >> shift) & 0xFF) - static_cast<int64_t>((y >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

LatticePoint NearestLatticePoint(const ViewerModel& m, Rgb colour) {
    const int wanted[3] = {colour.r, colour.g, colour.b};
    const bool correction = m.brightnessCorrection != 0;
    const int top = m.granularity - 1;
    LatticePoint result = {0, 0, 0};
    for (int channel = 0; channel < 3; ++channel) {
        const int axis = AxisOfChannel(m, channel);
        ChannelChoice best = {};
        for (int t = 0; t <= top; ++t) {
            const double value = ChannelValueAt(m, OnAxis(axis, t), channel);
            const int drawn = ChannelToByte(value, correction);
            const ChannelChoice candidate = {t, std::abs(drawn - wanted[channel]), drawn,
                                             std::fabs(value - wanted[channel]), value};
            // The first candidate is taken untested, since the zeroed best has distance 0 and
            // would pass for an exact match.
            if (t == 0 || Better(candidate, best)) best = candidate;
        }
        (axis == 0 ? result.a : axis == 1 ? result.b : result.c) = best.t;
    }
    return result;
}

int32_t FrontLayerLevel(int cutMode, LatticePoint p) {
    // For the point (2, 3, 4) the three cases give 4, 5 and 9.
    switch (CutFamilyOf(cutMode).summedCoordinates) {
        case 1:
            return p.c;
        case 2:
            return p.a + p.b;
        default:
            return p.a + p.b + p.c;
    }
}
