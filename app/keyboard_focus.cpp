/*
 * Moves the keyboard focus between the panel's controls and the canvas, and restores it after an
 * interruption. Three memories are kept apart: appRoom.returnFocus is where the pane switch goes
 * back to from the canvas, appRoom.keptFocus is what KeepFocus stores for GiveFocusBack, and a
 * FocusKept object holds its own for one scope. Window handles can outlive their windows, so a
 * remembered one is checked before it gets the focus.
 */
#include "app/keyboard_focus.h"

#include <vector>

#include "app/app_room.h"
#include "app/application.h"
#include "app/commands.h"
#include "app/focus_order.h"
#include "canvas/canvas_keyboard.h"
#include "canvas/canvas_room.h"
#include "common/viewer_state.h"

namespace {

bool IsStop(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return (style & WS_TABSTOP) && IsWindowVisible(control) && IsWindowEnabled(control);
}

// The panel's tab stops in their order, then the canvas.
std::vector<HWND> TabStops() {
    std::vector<HWND> stops;
    if (viewer.controlPanel && IsWindow(viewer.controlPanel)) {
        // GetWindow walks the direct children in z-order, which is also the order dialogs use for
        // Tab.
        for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            if (IsStop(control)) stops.push_back(control);
        }
    }
    const HWND canvas = canvasRoom.window;
    if (canvas) stops.push_back(canvas);
    return stops;
}

// The focus cues show from now on, as after keyboard navigation in a dialog.
void ShowFocusCues(HWND mainWindow) {
    SendMessageW(mainWindow, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void FocusCanvas(HWND mainWindow, HWND canvas) {
    const HWND focus = GetFocus();
    // Skipped when the canvas already has the focus; otherwise the canvas would become its own
    // return place and the pane switch could not leave it.
    if (focus != canvas) appRoom.returnFocus = focus;
    ShowFocusCues(mainWindow);
    FocusCanvasFromKeyboard(canvas);
}

// The main window itself or one of its descendants, still there to take the focus.
bool IsOwnFocusable(HWND mainWindow, HWND window) {
    return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window) &&
           (window == mainWindow || IsChild(mainWindow, window));
}

void SwitchPane(HWND mainWindow) {
    const HWND canvas = canvasRoom.window;
    if (!canvas) return;
    if (GetFocus() != canvas) {
        FocusCanvas(mainWindow, canvas);
        return;
    }
    const bool returnable = appRoom.returnFocus && IsWindow(appRoom.returnFocus) &&
                            IsWindowVisible(appRoom.returnFocus) &&
                            (appRoom.returnFocus == mainWindow || IsChild(mainWindow, appRoom.returnFocus));
    ShowFocusCues(mainWindow);
    // Without a usable control to return to, the main window takes the focus, so the switch still
    // leaves the canvas.
    SetFocus(returnable ? appRoom.returnFocus : mainWindow);
}

void MoveAlongTabStops(HWND mainWindow, bool backward) {
    const std::vector<HWND> stops = TabStops();
    int current = -1;
    // Climbs from the focus through its parents, so a child window inside a stop counts as that
    // stop. Reaching the main window leaves current at -1. With three panel stops and the canvas,
    // focus on the canvas gives 3, and Tab wraps to 0.
    for (HWND focus = GetFocus(); focus && focus != mainWindow && current < 0; focus = GetParent(focus)) {
        for (size_t i = 0; i < stops.size(); ++i) {
            if (stops[i] == focus) current = static_cast<int>(i);
        }
    }
    const int next = NextTabStop(current, static_cast<int>(stops.size()), backward);
    if (next < 0) return;
    const HWND target = stops[static_cast<size_t>(next)];
    if (target == canvasRoom.window) {
        FocusCanvas(mainWindow, target);
    } else {
        ShowFocusCues(mainWindow);
        SetFocus(target);
    }
}

}  // namespace

void KeepFocus(HWND mainWindow) {
    const HWND focus = GetFocus();
    // Focus that is elsewhere, or nowhere, leaves the earlier keptFocus in place.
    if (IsOwnFocusable(mainWindow, focus)) appRoom.keptFocus = focus;
}

bool GiveFocusBack(HWND mainWindow) {
    HWND target = appRoom.keptFocus;
    if (!IsOwnFocusable(mainWindow, target)) {
        const std::vector<HWND> stops = TabStops();
        if (!stops.empty()) target = stops.front();
    }
    // Checked again because the target may now be the first stop, or still the unusable one when
    // there are no stops.
    if (!IsOwnFocusable(mainWindow, target)) return false;
    appRoom.keptFocus = target;
    if (GetFocus() != target) SetFocus(target);
    return true;
}

FocusKept::FocusKept(HWND mainWindow) : mainWindow_(mainWindow), focus_(GetFocus()) {}

FocusKept::~FocusKept() {
    // A control hidden, disabled or destroyed in the meantime is left alone, and the focus stays
    // where it is.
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
