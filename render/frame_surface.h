// The off-screen surface every frame is drawn on: a memory DC with a top-down
// 32-bit DIB section selected into it, so that dots and bands can be written
// straight into its pixels. Its rows are FrameRowPixels wide, which may be
// more than the canvas; only the canvas's part is ever shown or read.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/viewer_model.h"

// A packed colour (red in the low byte) as a 32-bit DIB pixel (blue in the
// low byte), and back; the same swap both ways.
inline constexpr uint32_t DibPixel(uint32_t packed) {
    return SwapRedAndBlue(packed);
}
inline constexpr uint32_t PackedOfDibPixel(uint32_t pixel) {
    return DibPixel(pixel);
}

// A 32-bit top-down DIB of the given size, as the frame and its helpers use.
BITMAPINFO TopDownBitmapInfo(int width, int height);

// Owns the DC, the DIB section and the bitmap the DC held before it: made
// compatible with a window's DC, it selects the bitmap back and deletes both
// when it goes. It moves but is never copied, so each handle has one owner.
class FrameSurface {
public:
    FrameSurface() = default;
    // A surface for a canvas of width x height pixels, compatible with
    // `compatibleWith`; one the system refuses owns what it got and has no pixels.
    FrameSurface(HDC compatibleWith, int width, int height);
    ~FrameSurface() { Free(); }
    FrameSurface(FrameSurface&& other) noexcept { Take(other); }
    FrameSurface& operator=(FrameSurface&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    FrameSurface(const FrameSurface&) = delete;
    FrameSurface& operator=(const FrameSurface&) = delete;

    HDC Dc() const { return dc_; }
    HBITMAP Bitmap() const { return bitmap_; }
    HBITMAP Replaced() const { return replaced_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int RowPixels() const { return rowPixels_; }
    // The bitmap's pixels, top row first, blue in the low byte; null without one.
    uint32_t* Pixels() const { return pixels_; }
    // Row y of the pixels (0 <= y < Height()).
    uint32_t* Row(int y) const { return pixels_ + static_cast<size_t>(y) * static_cast<size_t>(rowPixels_); }

private:
    void Free();
    void Take(FrameSurface& other);

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBITMAP replaced_ = nullptr;  // what dc_ held before bitmap_
    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int rowPixels_ = 0;
};
