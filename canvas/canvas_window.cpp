/*
 * Answers the messages of the canvas's window. Creation sets up the device context, the off-screen
 * frame, the cursors, automation and keyboard support, and destruction takes them down again. In
 * rotate mode a mouse move hands the pointer's position to SelectDirection, and a button press
 * then turns only if viewer.directionCode holds a direction; outside it the left button picks a
 * colour. Messages whose case breaks out of the switch still reach DefWindowProcW, while those
 * that return have their result settled by their handler.
 */
#include "canvas/canvas_window.h"

#include "canvas/canvas_accessible.h"
#include "canvas/canvas_automation.h"
#include "canvas/canvas_keyboard.h"
#include "canvas/picking.h"
#include "canvas/canvas_room.h"
#include "canvas/rotation.h"
#include "canvas/turning.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"

CanvasRoom canvasRoom;

namespace {

// The off-screen frame and the pointer's cursors at the current scale.
void MakeScaledParts() {
    const int size = viewer.scaled.canvasSize;
    // The surface is made from canvasDC, so the DC must be held before this runs.
    UseFrameSurface(FrameSurface(viewer.canvasDC.get(), size, size));
    canvasRoom.cursors.Load(viewer.appInstance, viewer.scaled.dpi);
}

LRESULT OnCanvasCreate(HWND window) {
    canvasRoom.window = window;
    // The DC comes before MakeScaledParts, which reads it from viewer.
    viewer.canvasDC = TakeWindowDC(window);
    MakeScaledParts();
    StartCanvasAutomation(window);
    StartCanvasKeyboard(window);
    return 0;
}

// The main window's WM_DESTROY, which saves the settings, has come before.
LRESULT OnCanvasDestroy(HWND window) {
    StopCanvasAutomation(window);
    // An empty surface replaces the one made from canvasDC before that DC is let go.
    UseFrameSurface(FrameSurface());
    viewer.canvasDC.reset();
    canvasRoom.cursors.Release();
    canvasRoom.window = nullptr;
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
        // OnCanvasRightButton turns whenever a direction is set, without asking for the mode, so a
        // direction left over from rotate mode must be cleared here.
        viewer.directionCode = noDirection;
        SetCursor(canvasRoom.cursors.CrossHair());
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
    if (IsPickMode(viewer.interactionMode)) MoveToNextPickTarget();
    if (viewer.directionCode != noDirection) TurnReverse();
}

// The default handling records the new UI state first; the cue follows it.
LRESULT OnCanvasUpdateUiState(HWND window, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(window, WM_UPDATEUISTATE, wParam, lParam);
    OnCanvasUiStateChanged(window, wParam);
    return result;
}

LRESULT OnCanvasGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    // A zero answer means the request was not taken: automation is asked first, then the
    // accessible object, and the default handling comes last.
    const LRESULT automation = AnswerCanvasAutomation(window, wParam, lParam);
    if (automation) return automation;
    const LRESULT object = AnswerCanvasObject(window, wParam, lParam);
    return object ? object : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

}  // namespace

void RescaleCanvas(HWND canvas) {
    const ScaledGeometry& g = viewer.scaled;
    // FALSE asks for no repaint, so the move itself does not draw the canvas at its new size.
    MoveWindow(canvas, g.canvasOrigin, g.canvasOrigin, g.canvasSize, g.canvasSize, FALSE);
    // Without a DC there is nothing to build the frame from; OnCanvasCreate makes the scaled parts
    // once it has one.
    if (!viewer.canvasDC.IsSet()) return;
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
            OnCanvasMouseButton(window);
            OnCanvasLeftButton(window, x, y);
            break;
        case WM_RBUTTONDOWN:
            OnCanvasMouseButton(window);
            OnCanvasRightButton();
            break;
        case WM_KEYDOWN:
            OnCanvasKeyDown(window, wParam);
            break;
        case WM_SETFOCUS:
            OnCanvasFocus(window, true);
            break;
        case WM_KILLFOCUS:
            OnCanvasFocus(window, false);
            break;
        case WM_UPDATEUISTATE:
            // Returns directly because the handler has already called DefWindowProcW; a break
            // would run the default handling twice.
            return OnCanvasUpdateUiState(window, wParam, lParam);
        case WM_GETOBJECT:
            return OnCanvasGetObject(window, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
