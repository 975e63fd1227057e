#include "canvas/canvas_window.h"

#include "canvas/picking.h"
#include "canvas/pointer_cursors.h"
#include "canvas/rotation.h"
#include "canvas/turning.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"

namespace {

// The off-screen frame and the pointer's cursors at the current scale.
void MakeScaledParts() {
    CreateFrameSurface(viewer.canvasDC);
    pointerCursors.Load(viewer.appInstance, viewer.scaled.dpi);
}

LRESULT OnCanvasCreate(HWND window) {
    viewer.canvasDC = GetDC(window);
    MakeScaledParts();
    return 0;
}

LRESULT OnCanvasDestroy(HWND window) {
    ReleaseDC(window, viewer.canvasDC);
    viewer.canvasDC = nullptr;
    pointerCursors.Release();
    return 0;
}

// The paint DC only validates the update region; the frame goes through canvasDC.
LRESULT OnCanvasPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    RenderFrame(FrameRedraw::Full);
    EndPaint(window, &paint);
    return 0;
}

void OnCanvasMouseMove(int x, int y) {
    if (viewer.interactionMode == rotateMode) {
        SelectDirection(x, y);
    } else {
        viewer.directionCode = noDirection;
        SetCursor(pointerCursors.CrossHair());
    }
}

void OnCanvasLeftButton(HWND window, int x, int y) {
    if (viewer.interactionMode != rotateMode) {
        PickColor(window, x, y);
    } else if (viewer.directionCode != noDirection) {
        TurnForward();
    }
}

void OnCanvasRightButton() {
    if (IsPickMode(viewer.interactionMode)) {
        int8_t before = viewer.interactionMode;
        viewer.interactionMode = NextPickTarget(before);
        SendDlgItemMessageW(viewer.controlPanel, PickTargetButtonId(before), BM_SETCHECK, 0, 0);
        SendDlgItemMessageW(viewer.controlPanel, PickTargetButtonId(viewer.interactionMode), BM_SETCHECK, 1, 0);
    }
    if (viewer.directionCode != noDirection) TurnReverse();
}

}  // namespace

void RescaleCanvas(HWND canvas) {
    const ScaledGeometry& g = viewer.scaled;
    MoveWindow(canvas, g.canvasOrigin, g.canvasOrigin, g.canvasSize, g.canvasSize, FALSE);
    if (!viewer.canvasDC) return;
    ReleaseFrameSurface();
    MakeScaledParts();
}

LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer position as two unsigned 16-bit halves.
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    switch (message) {
        case WM_CREATE:
            return OnCanvasCreate(window);
        case WM_DESTROY:
            return OnCanvasDestroy(window);
        case WM_PAINT:
            return OnCanvasPaint(window);
        case WM_MOUSEMOVE:
            OnCanvasMouseMove(x, y);
            break;
        case WM_LBUTTONDOWN:
            OnCanvasLeftButton(window, x, y);
            break;
        case WM_RBUTTONDOWN:
            OnCanvasRightButton();
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
