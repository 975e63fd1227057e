#include "canvas/picking.h"

#include "canvas/near_miss.h"
#include "canvas/rotation.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "panel/swatch_frames.h"
#include "panel/user_colours.h"

namespace {

// The pixel as the window shows it; where the window's image cannot be read
// (covered by another window, for instance) the frame held off-screen is the
// same picture, so it answers instead of an invalid colour.
COLORREF ReadCanvasPixel(HDC windowDC, int x, int y) {
    COLORREF pixel = GetPixel(windowDC, x, y);
    if (pixel == CLR_INVALID) pixel = GetPixel(viewer.memoryDC, x, y);
    if (pixel == CLR_INVALID) pixel = RGB(0, 0, 0);
    return pixel;
}

}  // namespace

void PickColor(HWND window, int x, int y) {
    COLORREF pixel;
    {
        const WindowDC windowDC = TakeWindowDC(window);
        pixel = PickWithNearMiss(x, y, viewer.dotRadius, viewer.scaled.plainDotRadiusMax, viewer.scaled.stripLeft,
                                 viewer.cubeCenter,
                                 [&](int px, int py) -> uint32_t { return ReadCanvasPixel(windowDC.get(), px, py); })
                    .colour;
    }
    ApplyUserColour(viewer.interactionMode, UnpackColour(pixel));
}

void MoveToNextPickTarget() {
    viewer.interactionMode = NextPickTarget(viewer.interactionMode);
    CheckPickTargetButton(viewer.interactionMode);
    ShowPickTarget();
}
