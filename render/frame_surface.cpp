/*
 * Makes, frees and hands over the memory DC and its DIB section. Pixels are published only once
 * the bitmap is selected, so a non-null pointer means that drawing through the DC reaches them.
 * Free and Take leave an emptied object behind, which the destructor can free again without
 * effect.
 */
#include "render/frame_surface.h"

#include "render/frame_layout.h"

BITMAPINFO TopDownBitmapInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

FrameSurface::FrameSurface(HDC compatibleWith, int width, int height)
    : dc_(CreateCompatibleDC(compatibleWith)), width_(width), height_(height), rowPixels_(FrameRowPixels(width)) {
    // As wide as a padded row, not as the canvas: 512 pixels need 32 cache lines, made 33, so 528.
    BITMAPINFO info = TopDownBitmapInfo(rowPixels_, height_);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(compatibleWith, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_ || !bits) return;
    replaced_ = static_cast<HBITMAP>(SelectObject(dc_, bitmap_));
    if (replaced_) pixels_ = static_cast<uint32_t*>(bits);
}

void FrameSurface::Free() {
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
    if (dc_ && replaced_) SelectObject(dc_, replaced_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    replaced_ = nullptr;
    pixels_ = nullptr;
    width_ = height_ = rowPixels_ = 0;
}

// Overwrites the handles without freeing them, so this object must be empty beforehand.
void FrameSurface::Take(FrameSurface& other) {
    dc_ = other.dc_;
    bitmap_ = other.bitmap_;
    replaced_ = other.replaced_;
    pixels_ = other.pixels_;
    width_ = other.width_;
    height_ = other.height_;
    rowPixels_ = other.rowPixels_;
    other.dc_ = nullptr;
    other.bitmap_ = nullptr;
    other.replaced_ = nullptr;
    other.pixels_ = nullptr;
    other.width_ = other.height_ = other.rowPixels_ = 0;
}
