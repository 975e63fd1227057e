// A colour as three unsigned 8-bit channels.
#pragma once

#include <cstdint>

struct Rgb {
    uint8_t r, g, b;
};

inline constexpr bool SameRgb(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
