// How the frame's pixels are laid out and what of them a rectangle covers,
// without any drawing call.
#pragma once

#include "common/pixels.h"

// The pixels from one row of the frame to the next for a canvas `width`
// pixels wide: at least the width, a whole number of 64-byte cache lines, and
// an odd number of them. Rows of a power of two bytes (2,048 at 100 %, 4,096
// at 200 %) fall into the same cache sets, so a dot order walking down a
// column evicts what the last rows wrote; with an odd count each row starts
// in the next set. A row is then never a multiple of 1,024 bytes. The part
// beyond the width is never shown or read.
inline constexpr int FrameRowPixels(int width) {
    constexpr int pixelsPerLine = 64 / 4;
    int lines = width > 0 ? (width + pixelsPerLine - 1) / pixelsPerLine : 1;
    if (lines % 2 == 0) ++lines;
    return lines * pixelsPerLine;
}

// The part of `rect` inside a canvas of width x height pixels, as FillRect
// clips it; empty (top == bottom or left == right) where nothing is left.
inline constexpr PixelRect ClipRect(PixelRect rect, int32_t width, int32_t height) {
    PixelRect clipped = {rect.left < 0 ? 0 : rect.left, rect.top < 0 ? 0 : rect.top,
                         rect.right > width ? width : rect.right, rect.bottom > height ? height : rect.bottom};
    if (clipped.right < clipped.left) clipped.right = clipped.left;
    if (clipped.bottom < clipped.top) clipped.bottom = clipped.top;
    return clipped;
}
