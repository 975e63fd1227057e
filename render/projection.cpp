/*
 * Derives the colour change per lattice step along each cube axis, which SampleChannelValue later
 * multiplies by a, b and c.
 */
#include "render/projection.h"

void ComputeAxisVectors(ViewerModel& model) {
    const double steps = static_cast<double>(model.granularity - 1);
    const int32_t* origin = cornerColors[model.orientation[7]];
    for (int k = 0; k < 3; ++k) {
        // Axes a, b and c end at slots 6, 5 and 4.
        const int32_t* end = cornerColors[model.orientation[6 - k]];
        for (int channel = 0; channel < 3; ++channel) {
            // Difference in integers, quotient in double precision.
            const int32_t difference = end[channel] - origin[channel];
            model.axisVectors[k][channel] = static_cast<double>(difference) / steps;
        }
    }
}
