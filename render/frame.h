// Composing a frame on the off-screen surface and copying it to the canvas.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "render/frame_surface.h"

// The surface frames are drawn on from now on: the one the canvas made for
// its size (at its creation and at each change of scale), or an empty one
// when the canvas goes, which frees the last. memoryDC and savedBitmap name
// its DC and the bitmap that DC held before; the plotting tables and disc
// shapes of the old surface are forgotten.
void UseFrameSurface(FrameSurface surface);

// The colour every full frame starts from, packed (red in the low byte).
inline constexpr uint32_t clearColour = 0xDCDCDCu;

// The clear brush (R = G = B = 220) that every full frame starts with, made
// at start-up and freed at shutdown; clearBrush names it meanwhile.
void MakeClearBrush();
void ReleaseClearBrush();

// The frame's pixels for writing straight into them, GDI's pending calls done
// first; null while memoryDC holds another bitmap than the surface's own.
uint32_t* FramePixelsToWrite();

// A pixel of the frame's canvas part as packed colour (red in the low byte),
// 0 outside it or without a surface.
uint32_t FrameColourAt(int x, int y);

// The frame's canvas part read as FrameColourAt reads it, each pixel without
// a call of its own: for reading many. Valid until the next UseFrameSurface.
class FrameReader {
public:
    FrameReader() = default;
    explicit FrameReader(const FrameSurface& surface)
        : pixels_(surface.Pixels()),
          rowPixels_(surface.RowPixels()),
          width_(pixels_ ? surface.Width() : 0),
          height_(pixels_ ? surface.Height() : 0) {}
    uint32_t operator()(int x, int y) const { return PackedOfDibPixel(ReadStored(x, y)); }
    // The same pixel as the surface stores it (a DIB pixel without its top
    // byte): Stored(c) where operator() gives c.
    uint32_t ReadStored(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Stored(0);
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(rowPixels_) + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
    static constexpr uint32_t Stored(uint32_t packed) { return DibPixel(packed); }

private:
    const uint32_t* pixels_ = nullptr;
    int rowPixels_ = 0, width_ = 0, height_ = 0;
};

// A reader of the current frame.
FrameReader ReadFrame();

// Draws the cube's lattice points into the frame in the drawing order of the
// walks: the surface for uncutLevel, otherwise the cut of cutMode at level.
using CubePlotter = void (*)(int cutMode, int32_t level);

// What a redraw draws before the frame is copied to the canvas.
enum class FrameRedraw {
    Full,       // the whole frame under the wait cursor
    StripOnly,  // the gradient strip over the frame memoryDC holds
};

// Draws the frame as `redraw` says, the cube's dots by plotCube, and copies
// it to the canvas.
void ComposeFrame(FrameRedraw redraw, CubePlotter plotCube);

// Called after every frame has reached the canvas, with the kind of redraw:
// what is drawn over the frame on the canvas (never into the frame itself)
// is drawn again there. Null for nothing.
using FrameOverlay = void (*)(FrameRedraw redraw);
void SetFrameOverlay(FrameOverlay overlay);

// The program's frame: ComposeFrame with PlotCube.
void RenderFrame(FrameRedraw redraw);
