// The screen picker's picture: the frozen screen and the magnifier over it,
// drawn onto the picker's window. Only the places the magnifier leaves and
// takes are drawn again when the pointer moves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "common/owned.h"
#include "common/screen_picking.h"

// A 32-bit DIB section, rows from the top, selected into a memory DC of its own.
class PixelBuffer {
public:
    PixelBuffer(int32_t width, int32_t height);
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    bool IsSet() const { return pixels_ != nullptr && selection_.IsSet(); }
    HDC Dc() const { return dc_.get(); }
    PixelImage Image() const { return {pixels_, width_, height_}; }
    ConstPixelImage ConstImage() const { return {pixels_, width_, height_}; }

private:
    int32_t width_;
    int32_t height_;
    uint32_t* pixels_ = nullptr;
    MemoryDC dc_;
    OwnedGdiObject<HBITMAP> bitmap_;
    SelectedObject selection_;
};

// Draws the magnifier over a frozen picture of the screen. Everything it
// draws with is made once, when it is made, and released with it.
class MagnifierView {
public:
    // `screen` is the frozen screen, whose top left pixel is `origin` in
    // screen coordinates; the window it draws on covers the same place.
    MagnifierView(const PixelBuffer& screen, PixelPoint origin, int dpi);
    MagnifierView(const MagnifierView&) = delete;
    MagnifierView& operator=(const MagnifierView&) = delete;

    bool IsSet() const { return magnifier_.IsSet() && composed_.IsSet() && font_.IsSet(); }
    const MagnifierLayout& Layout() const { return layout_; }

    // The magnifier for the pointer at `pointer` (screen coordinates) placed
    // at `place` (screen coordinates) from now on; what changed is drawn on
    // `window` (a DC of the window covering the screen): the old place and
    // the new one, as one piece where they overlap.
    void MoveTo(HDC window, PixelPoint pointer, PixelRect place);

    // The part `dirty` (window coordinates) of the picture, for WM_PAINT.
    void Paint(HDC window, const RECT& dirty);

    // The colour of the screen's pixel at `at` (screen coordinates), black off it.
    Rgb ColourAt(PixelPoint at) const;

private:
    void DrawMagnifier();
    // The frozen screen over `area` (window coordinates), with the magnifier
    // where it falls into it, onto the window.
    void Compose(HDC window, PixelRect area);

    const PixelBuffer& screen_;
    PixelPoint origin_;
    MagnifierLayout layout_;
    PixelBuffer magnifier_;
    PixelBuffer composed_;  // room for two places of the magnifier side by side and one above the other
    OwnedGdiObject<HFONT> font_;
    bool shown_ = false;
    PixelPoint pointer_ = {};
    PixelRect place_ = {};  // window coordinates
};
