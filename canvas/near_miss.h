// The near-miss rule of colour picking. Large dots carry a one-pixel black
// outline, so a click exactly on an outline would pick black; instead up to two
// neighbouring pixels toward the cube's centre are tried.
#pragma once

#include <cstdint>

#include "common/viewer_model.h"

struct PickedPixel {
    uint32_t colour;  // packed, R in the low byte
    int x, y;         // where the colour was finally read
};

// read(x, y) returns the packed colour of a canvas pixel. The first read is at
// (x, y). Only when the dots carry an outline (dotRadius above plainRadiusMax,
// plainDotRadiusMax at the display scale), x lies left of the gradient strip
// and the pixel is pure black, one step is taken vertically toward the centre
// row (from the centre row itself, downward) and read; if that is black too,
// one step horizontally toward the centre column (from the centre column
// itself, to the right), keeping the new row, and read. Whatever that gives is
// taken.
template <class ReadPixel>
PickedPixel PickWithNearMiss(int x, int y, int32_t dotRadius, int32_t plainRadiusMax, int32_t stripStart,
                             PixelPoint cubeCenter, ReadPixel&& read) {
    uint32_t colour = read(x, y);
    if (dotRadius > plainRadiusMax && x < stripStart && colour == 0) {
        y = y > cubeCenter.y ? y - 1 : y + 1;
        colour = read(x, y);
        if (colour == 0) {
            x = x > cubeCenter.x ? x - 1 : x + 1;
            colour = read(x, y);
        }
    }
    return {colour, x, y};
}
