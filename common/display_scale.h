// Lengths of the 100 % picture at another display scale. Every length and
// coordinate that the window, the canvas, the frame and the pointer use is
// written for 96 dpi and scaled here, so that all of them round alike.
#pragma once

#include <cstdint>

#include "common/pixels.h"

// The DPI at which every length is as written: a scale of 100 %.
inline constexpr int baseDpi = 96;

// `length`, laid out at fromDpi, at toDpi: length × toDpi / fromDpi rounded
// half away from zero, as the system's MulDiv rounds it. The one rounding of
// every scaled length.
inline int32_t RescaledLength(int32_t length, int fromDpi, int toDpi) {
    return RoundHalfAwayFromZero(static_cast<double>(length) * toDpi / fromDpi);
}

// `length` of the 100 % picture at `dpi`: length × dpi / 96.
inline int32_t ScaleLength(int32_t length, int dpi) {
    return RescaledLength(length, baseDpi, dpi);
}

inline PixelPoint ScalePoint(PixelPoint point, int dpi) {
    return {ScaleLength(point.x, dpi), ScaleLength(point.y, dpi)};
}
