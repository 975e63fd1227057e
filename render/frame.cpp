#include "render/frame.h"

#include "common/owned.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/plot.h"
#include "render/projection.h"
#include "render/strip.h"

namespace {

FrameOverlay frameOverlay = nullptr;

// The three edges at the hidden far corner, dotted, under the dots.
void DrawHiddenEdges() {
    const int cx = viewer.cubeCenter.x;
    const int cy = viewer.cubeCenter.y;
    const int m = viewer.granularity - 1;
    const int w = RoundHalfAwayFromZero(m * viewer.cellStep * halfRoot3);
    const int h = RoundHalfAwayFromZero(m * 0.5 * viewer.cellStep);
    HDC dc = viewer.memoryDC;
    OwnedGdiObject<HPEN> dottedPen(CreatePen(PS_DOT, 0, RGB(0, 0, 0)));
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
    const POINT path[] = {{cx, cy - r},     {cx - w, cy - h}, {cx - w, cy + h}, {cx, cy + r},
                          {cx + w, cy + h}, {cx + w, cy - h}, {cx, cy},         {cx - w, cy - h}};
    for (const POINT& point : path) LineTo(dc, point.x, point.y);
    MoveToEx(dc, cx, cy, nullptr);
    LineTo(dc, cx, cy + r);
}

void DrawGradientStrip() {
    HDC dc = viewer.memoryDC;
    WalkStripBands(viewer, [dc](const PixelRect& band, uint32_t colour) {
        OwnedGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
        RECT rect = {band.left, band.top, band.right, band.bottom};
        FillRect(dc, &rect, brush.get());
    });
}

}  // namespace

void ComposeFrame(FrameRedraw redraw, CubePlotter plotCube) {
    const bool fullRedraw = redraw == FrameRedraw::Full;
    const int size = viewer.scaled.canvasSize;
    HCURSOR previousCursor = nullptr;
    if (fullRedraw) {
        previousCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        RECT all = {0, 0, size, size};
        FillRect(viewer.memoryDC, &all, viewer.clearBrush);
        if (viewer.interactionMode == rotateMode) DrawHiddenEdges();
        BeginPlotting();
        plotCube(viewer.cutMode, ShownCutLevel(viewer));
        if (viewer.interactionMode == rotateMode) DrawOutline();
    }
    DrawGradientStrip();
    BitBlt(viewer.canvasDC.get(), 0, 0, size, size, viewer.memoryDC, 0, 0, SRCCOPY);
    if (fullRedraw) SetCursor(previousCursor);
    if (frameOverlay) frameOverlay(redraw);
}

void SetFrameOverlay(FrameOverlay overlay) {
    frameOverlay = overlay;
}

void RenderFrame(FrameRedraw redraw) {
    ComposeFrame(redraw, PlotCube);
}
