// Pixel places and the one rounding of the program's arithmetic.
#pragma once

#include <cstdint>

struct PixelPoint {
    int32_t x, y;
};

struct PixelRect {
    int32_t left, top, right, bottom;
};

// v rounded half away from zero, then truncated toward zero.
inline constexpr int32_t RoundHalfAwayFromZero(double v) {
    return static_cast<int32_t>(v > 0.0 ? v + 0.5 : v - 0.5);
}
