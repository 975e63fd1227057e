// Lengths of the 100 % picture at another display scale. Every length and
// coordinate that the window, the canvas, the frame and the pointer use is
// written for 96 dpi and scaled here, so that all of them round alike.
#pragma once

#include <cstdint>

#include "common/pixels.h"

// The DPI at which every length is as written: a scale of 100 %.
inline constexpr int baseDpi = 96;

// `length` of the 100 % picture at `dpi`: length × dpi / 96, rounded half away
// from zero. The one rounding of every scaled length.
inline int32_t ScaleLength(int32_t length, int dpi) {
    return RoundHalfAwayFromZero(static_cast<double>(length) * dpi / baseDpi);
}

inline PixelPoint ScalePoint(PixelPoint point, int dpi) {
    return {ScaleLength(point.x, dpi), ScaleLength(point.y, dpi)};
}
