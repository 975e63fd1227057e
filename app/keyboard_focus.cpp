#include "app/keyboard_focus.h"

#include <vector>

#include "app/application.h"
#include "app/commands.h"
#include "app/focus_order.h"
#include "canvas/canvas_keyboard.h"
#include "common/viewer_state.h"

namespace {

// Where F6 takes the focus back to from the canvas.
HWND returnFocus = nullptr;

// The control given the focus back at the window's next activation; none
// before the first, which gives it to the first tab stop.
HWND keptFocus = nullptr;

HWND CanvasOf(HWND mainWindow) {
    return FindWindowExW(mainWindow, nullptr, canvasClassName, nullptr);
}

bool IsStop(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return (style & WS_TABSTOP) && IsWindowVisible(control) && IsWindowEnabled(control);
}

// The panel's tab stops in their order, then the canvas.
std::vector<HWND> TabStops(HWND mainWindow) {
    std::vector<HWND> stops;
    if (viewer.controlPanel && IsWindow(viewer.controlPanel)) {
        for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            if (IsStop(control)) stops.push_back(control);
        }
    }
    const HWND canvas = CanvasOf(mainWindow);
    if (canvas) stops.push_back(canvas);
    return stops;
}

// The focus cues show from now on, as after keyboard navigation in a dialog.
void ShowFocusCues(HWND mainWindow) {
    SendMessageW(mainWindow, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void FocusCanvas(HWND mainWindow, HWND canvas) {
    const HWND focus = GetFocus();
    if (focus != canvas) returnFocus = focus;
    ShowFocusCues(mainWindow);
    FocusCanvasFromKeyboard(canvas);
}

// The main window itself or one of its descendants, still there to take the focus.
bool IsOwnFocusable(HWND mainWindow, HWND window) {
    return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window) &&
           (window == mainWindow || IsChild(mainWindow, window));
}

void SwitchPane(HWND mainWindow) {
    const HWND canvas = CanvasOf(mainWindow);
    if (!canvas) return;
    if (GetFocus() != canvas) {
        FocusCanvas(mainWindow, canvas);
        return;
    }
    const bool returnable = returnFocus && IsWindow(returnFocus) && IsWindowVisible(returnFocus) &&
                            (returnFocus == mainWindow || IsChild(mainWindow, returnFocus));
    ShowFocusCues(mainWindow);
    SetFocus(returnable ? returnFocus : mainWindow);
}

void MoveAlongTabStops(HWND mainWindow, bool backward) {
    const std::vector<HWND> stops = TabStops(mainWindow);
    int current = -1;
    for (HWND focus = GetFocus(); focus && focus != mainWindow && current < 0; focus = GetParent(focus)) {
        for (size_t i = 0; i < stops.size(); ++i) {
            if (stops[i] == focus) current = static_cast<int>(i);
        }
    }
    const int next = NextTabStop(current, static_cast<int>(stops.size()), backward);
    if (next < 0) return;
    const HWND target = stops[static_cast<size_t>(next)];
    if (target == CanvasOf(mainWindow)) {
        FocusCanvas(mainWindow, target);
    } else {
        ShowFocusCues(mainWindow);
        SetFocus(target);
    }
}

}  // namespace

void KeepFocus(HWND mainWindow) {
    const HWND focus = GetFocus();
    if (IsOwnFocusable(mainWindow, focus)) keptFocus = focus;
}

bool GiveFocusBack(HWND mainWindow) {
    HWND target = keptFocus;
    if (!IsOwnFocusable(mainWindow, target)) {
        const std::vector<HWND> stops = TabStops(mainWindow);
        if (!stops.empty()) target = stops.front();
    }
    if (!IsOwnFocusable(mainWindow, target)) return false;
    keptFocus = target;
    if (GetFocus() != target) SetFocus(target);
    return true;
}

FocusKept::FocusKept(HWND mainWindow) : mainWindow_(mainWindow), focus_(GetFocus()) {}

FocusKept::~FocusKept() {
    if (IsOwnFocusable(mainWindow_, focus_) && GetFocus() != focus_) SetFocus(focus_);
}

bool OnFocusCommand(HWND mainWindow, WORD command) {
    switch (command) {
        case switchPaneCommand:
            SwitchPane(mainWindow);
            return true;
        case nextTabStopCommand:
            MoveAlongTabStops(mainWindow, false);
            return true;
        case previousTabStopCommand:
            MoveAlongTabStops(mainWindow, true);
            return true;
        default:
            return false;
    }
}
