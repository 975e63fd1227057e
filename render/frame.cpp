#include "render/frame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/owned.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/plot.h"
#include "render/frame_layout.h"
#include "render/projection.h"
#include "render/render_room.h"
#include "render/strip.h"

RenderRoom renderRoom;

namespace {

// The three edges at the hidden far corner, dotted, under the dots.
void DrawHiddenEdges() {
    const int cx = viewer.cubeCenter.x;
    const int cy = viewer.cubeCenter.y;
    // Steps between the first and last lattice point along an edge: a granularity of 11 with a
    // cellStep of 20 gives m = 10 and h = 100.
    const int m = viewer.granularity - 1;
    const int w = RoundHalfAwayFromZero(m * viewer.cellStep * halfRoot3);
    const int h = RoundHalfAwayFromZero(m * 0.5 * viewer.cellStep);
    HDC dc = viewer.memoryDC;
    OwnedGdiObject<HPEN> dottedPen(CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
    // Declared after the pen and so destroyed before it, since GDI does not delete a pen that is
    // still selected into a DC.
    const SelectedObject selectedPen = Select(dc, dottedPen.get());
    const int r = viewer.scaled.cubeRadius;
    const POINT ends[3] = {{cx, cy - r}, {cx + w, cy + h}, {cx - w, cy + h}};
    for (const POINT& end : ends) {
        MoveToEx(dc, cx, cy, nullptr);
        LineTo(dc, end.x, end.y);
    }
}

// The hexagon and the three edges at the origin corner, over the dots, with
// the default pen of memoryDC.
void DrawOutline() {
    const int cx = viewer.cubeCenter.x;
    const int cy = viewer.cubeCenter.y;
    const int w = viewer.scaled.hexagonHalfWidth;
    const int h = viewer.scaled.hexagonHalfHeight;
    const int r = viewer.scaled.cubeRadius;
    HDC dc = viewer.memoryDC;
    MoveToEx(dc, cx + w, cy - h, nullptr);
    // From the upper right corner the path goes round the hexagon and back, then through the
    // centre to the upper left, which draws two of the inner edges; the third, straight down,
    // follows separately.
    const POINT path[] = {{cx, cy - r},     {cx - w, cy - h}, {cx - w, cy + h}, {cx, cy + r},
                          {cx + w, cy + h}, {cx + w, cy - h}, {cx, cy},         {cx - w, cy - h}};
    for (const POINT& point : path) LineTo(dc, point.x, point.y);
    MoveToEx(dc, cx, cy, nullptr);
    LineTo(dc, cx, cy + r);
}

// Each band as FillRect with a solid brush of its colour fills it: every
// pixel of the rectangle, clipped to the canvas, in that exact colour. Written
// straight into the frame's pixels, or through GDI while memoryDC holds
// another bitmap.
void DrawGradientStrip() {
    uint32_t* const pixels = FramePixelsToWrite();
    if (!pixels) {
        HDC dc = viewer.memoryDC;
        WalkStripBands(viewer, [dc](const PixelRect& band, uint32_t colour) {
            OwnedGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
            RECT rect = {band.left, band.top, band.right, band.bottom};
            FillRect(dc, &rect, brush.get());
        });
        return;
    }
    const FrameSurface& surface = renderRoom.surface;
    WalkStripBands(viewer, [&surface](const PixelRect& band, uint32_t colour) {
        const PixelRect clipped = ClipRect(band, surface.Width(), surface.Height());
        const uint32_t pixel = DibPixel(colour);
        for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
            uint32_t* const row = surface.Row(y);
            std::fill(row + clipped.left, row + clipped.right, pixel);
        }
    });
}

// The whole canvas in the clear brush's colour: straight into the frame's
// pixels, the very pixels FillRect with the brush gives, or through GDI while
// memoryDC holds another bitmap.
void ClearFrame(int size) {
    uint32_t* const pixels = FramePixelsToWrite();
    if (!pixels) {
        RECT all = {0, 0, size, size};
        FillRect(viewer.memoryDC, &all, viewer.clearBrush);
        return;
    }
    const FrameSurface& surface = renderRoom.surface;
    const PixelRect clipped = ClipRect({0, 0, size, size}, surface.Width(), surface.Height());
    const uint32_t pixel = DibPixel(clearColour);
    for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
        uint32_t* const row = surface.Row(y);
        std::fill(row + clipped.left, row + clipped.right, pixel);
    }
}

// The wait cursor over a full frame, set and put back only where the cursor
// shown is another: two calls at most, each a trip to the window system.
class WaitCursor {
public:
    WaitCursor() {
        if (!renderRoom.waitCursor) renderRoom.waitCursor = LoadCursorW(nullptr, IDC_WAIT);
        previous_ = SetCursor(renderRoom.waitCursor);
    }
    ~WaitCursor() {
        if (previous_ != renderRoom.waitCursor) SetCursor(previous_);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace

void UseFrameSurface(FrameSurface surface) {
    renderRoom.plot = FramePlot{};
    renderRoom.surface = std::move(surface);
    viewer.memoryDC = renderRoom.surface.Dc();
    viewer.savedBitmap = renderRoom.surface.Replaced();
}

void MakeClearBrush() {
    renderRoom.clearBrush.emplace(CreateSolidBrush(clearColour));
    viewer.clearBrush = renderRoom.clearBrush->get();
}

void ReleaseClearBrush() {
    viewer.clearBrush = nullptr;
    renderRoom.clearBrush.reset();
}

uint32_t* FramePixelsToWrite() {
    const FrameSurface& surface = renderRoom.surface;
    if (!surface.Pixels() || GetCurrentObject(surface.Dc(), OBJ_BITMAP) != surface.Bitmap()) return nullptr;
    // GDI may batch calls; the pixels must be up to date before writing them.
    GdiFlush();
    return surface.Pixels();
}

uint32_t FrameColourAt(int x, int y) {
    const FrameSurface& surface = renderRoom.surface;
    if (!surface.Pixels() || x < 0 || y < 0 || x >= surface.Width() || y >= surface.Height()) return 0;
    return PackedOfDibPixel(surface.Row(y)[x]);
}

FrameReader ReadFrame() {
    return FrameReader(renderRoom.surface);
}

void ComposeFrame(FrameRedraw redraw, CubePlotter plotCube) {
    const bool fullRedraw = redraw == FrameRedraw::Full;
    const int size = viewer.scaled.canvasSize;
    std::optional<WaitCursor> waitCursor;
    if (fullRedraw) {
        waitCursor.emplace();
        ClearFrame(size);
        if (viewer.interactionMode == rotateMode) DrawHiddenEdges();
        BeginPlotting();
        plotCube(viewer.cutMode, ShownCutLevel(viewer));
        if (viewer.interactionMode == rotateMode) DrawOutline();
    }
    DrawGradientStrip();
    BitBlt(viewer.canvasDC.get(), 0, 0, size, size, viewer.memoryDC, 0, 0, SRCCOPY);
    waitCursor.reset();
    if (renderRoom.overlay) renderRoom.overlay(redraw);
}

void SetFrameOverlay(FrameOverlay overlay) {
    renderRoom.overlay = overlay;
}

void RenderFrame(FrameRedraw redraw) {
    ComposeFrame(redraw, PlotCube);
}
