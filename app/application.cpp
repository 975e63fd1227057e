#include "app/application.h"

#include "app/colour_changes.h"
#include "app/app_room.h"
#include "app/command_table.h"
#include "app/context_menu.h"
#include "app/keyboard_focus.h"
#include "app/screen_picker.h"
#include "app/system_libraries.h"
#include "app/window_menu.h"
#include "app/window_placement.h"
#include "canvas/canvas_window.h"
#include "common/contrast_theme.h"
#include "common/control_ids.h"
#include "common/installed_faces.h"
#include "common/owned.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "panel/swatch_frames.h"
#include "render/frame.h"
#include "settings/settings_file.h"

AppRoom appRoom;

namespace {

// A class registered already by this module with the same procedure serves as
// it is: a class cannot be unregistered while a window of it exists, as at the
// main window's WM_DESTROY, so it may outlive the windows of an earlier start.
bool RegisterOrFind(const WNDCLASSW& windowClass) {
    if (RegisterClassW(&windowClass)) return true;
    WNDCLASSW existing = {};
    return GetClassInfoW(windowClass.hInstance, windowClass.lpszClassName, &existing) &&
           existing.lpfnWndProc == windowClass.lpfnWndProc;
}

// Both classes, or neither: the main window's class is taken back when the
// canvas's cannot be registered.
bool RegisterWindowClasses() {
    WNDCLASSW mainClass = {};
    mainClass.lpfnWndProc = MainWndProc;
    mainClass.hInstance = viewer.appInstance;
    mainClass.hIcon = LoadIconW(viewer.appInstance, L"TintboxICON");
    mainClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    mainClass.lpszClassName = mainWindowClassName;
    if (!RegisterOrFind(mainClass)) return false;

    WNDCLASSW canvasClass = {};
    canvasClass.lpfnWndProc = CanvasWndProc;
    canvasClass.hInstance = viewer.appInstance;
    canvasClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    canvasClass.lpszClassName = canvasClassName;
    if (RegisterOrFind(canvasClass)) return true;
    UnregisterClassW(mainWindowClassName, viewer.appInstance);
    return false;
}

// Their results are ignored: a class that is not registered stays so.
void UnregisterWindowClasses() {
    UnregisterClassW(canvasClassName, viewer.appInstance);
    UnregisterClassW(mainWindowClassName, viewer.appInstance);
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    const WindowDC screen = TakeWindowDC(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    return dpi > 0 ? dpi : baseDpi;
}

namespace {

// -1, so that the window is not made, when the panel or the canvas cannot be.
LRESULT OnMainCreate(HWND window) {
    viewer.mainWindow = window;
    const int dpi = WindowDpi(window);
    if (dpi != viewer.scaled.dpi) SetDisplayScale(viewer, dpi);
    if (!CreateControlPanel(window)) return -1;
    PlaceNewMainWindow(window);
    const ScaledGeometry& g = viewer.scaled;
    if (!CreateWindowExW(0, canvasClassName, L"", WS_CHILD | WS_VISIBLE, g.canvasOrigin, g.canvasOrigin, g.canvasSize,
                         g.canvasSize, window, nullptr, viewer.appInstance, nullptr)) {
        return -1;
    }
    AddProgramItemsToWindowMenu(window);
    appRoom.windowMade = true;
    return 0;
}

// The window moved to a screen of another scale, or the scale changed.
LRESULT OnMainDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
    OnMainWindowDpiChanged(window, wParam, lParam);
    return 0;
}

// The work area changed (a task bar moved or grew) or the display did.
LRESULT OnMainScreenChanged(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE || wParam == SPI_SETWORKAREA) RefitMainWindow(window);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT OnMainGetMinMaxInfo(HWND window, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(window, WM_GETMINMAXINFO, 0, lParam);
    AllowPlacedSize(*reinterpret_cast<MINMAXINFO*>(lParam));
    return result;
}

// Settings first, so that they are written as they stood when the window closed;
// then every long-lived drawing object the record owns. A window whose making
// failed writes no settings: the program never ran.
LRESULT OnMainDestroy() {
    EndScreenPicker();
    if (appRoom.windowMade) SaveSettings();
    appRoom.windowMade = false;
    DeleteSwatchBrushes();
    ReleaseClearBrush();
    UnregisterWindowClasses();
    PostQuitMessage(0);
    return 0;
}

// The window menu's own items, and the shortcut keys whose id is also a
// window-menu item's (Ctrl+C), which arrive as that system command. Every
// other system command keeps its default handling.
LRESULT OnMainSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (Dispatch(static_cast<unsigned>(wParam & 0xFFF0))) return 0;
    return DefWindowProcW(window, WM_SYSCOMMAND, wParam, lParam);
}

// The keys with commands of their own (Ctrl+V, Ctrl+Shift+C, F6, Tab), the
// context menus' items, and the window menu's submenus where the system sends
// their items so (Wine does).
LRESULT OnMainCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (Dispatch(LOWORD(wParam))) return 0;
    return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
}

// A right click on the panel, Shift+F10 or the menu key.
LRESULT OnMainContextMenu(HWND window, WPARAM wParam, LPARAM lParam) {
    if (ShowContextMenu(reinterpret_cast<HWND>(wParam), lParam)) return 0;
    return DefWindowProcW(window, WM_CONTEXTMENU, wParam, lParam);
}

// The swatches of the recent colours' menu items.
LRESULT OnMainMeasureItem(HWND window, WPARAM wParam, LPARAM lParam) {
    if (MeasureRecentColourSwatch(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
    return DefWindowProcW(window, WM_MEASUREITEM, wParam, lParam);
}

LRESULT OnMainDrawItem(HWND window, WPARAM wParam, LPARAM lParam) {
    if (DrawRecentColourSwatch(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
    return DefWindowProcW(window, WM_DRAWITEM, wParam, lParam);
}

// Whether there is text to paste, and the colour the notations show, are
// looked at each time the window menu opens.
LRESULT OnMainInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam)) UpdateWindowMenu(window);
    return DefWindowProcW(window, WM_INITMENUPOPUP, wParam, lParam);
}

// The contrast theme may have come or gone, or the system's colours changed:
// the cues and the swatches' frames are drawn anew in them, and the panel's
// common controls hear of it, as only top-level windows are told.
void OnMainColoursChanged(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool changed = ReadContrastTheme();
    if (message != WM_SYSCOLORCHANGE && !changed) return;
    if (message == WM_SYSCOLORCHANGE && viewer.controlPanel) {
        for (HWND child = GetWindow(viewer.controlPanel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
        }
    }
    if (viewer.controlPanel) RedrawSwatchFrames();
    // The canvas's cue follows the frame a repaint draws.
    if (HWND canvas = FindWindowExW(window, nullptr, canvasClassName, nullptr)) {
        InvalidateRect(canvas, nullptr, FALSE);
    }
}

// The focus goes back where it was when the window lost the activation, and
// comes to the first tab stop at the first activation. A minimised window
// takes it only once restored.
LRESULT OnMainActivate(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        KeepFocus(window);
    } else if (!HIWORD(wParam) && GiveFocusBack(window)) {
        return 0;
    }
    return DefWindowProcW(window, WM_ACTIVATE, wParam, lParam);
}

// The session may end without the window ever being destroyed: save now.
// Should a destroy still come, it writes the same text again.
LRESULT OnMainEndSession(WPARAM ending) {
    if (!ending) return 0;
    EndScreenPicker();
    SaveSettings();
    return 0;
}

}  // namespace

int InitApplication(HINSTANCE instance, LPWSTR, int) {
    viewer.appInstance = instance;
    SetIdentityOrientation(viewer.orientation);
    SetDefaultPickedColours(viewer.pickedColors);
    LoadSettings();
    DeriveGeometry(viewer);
    ReadContrastTheme();
    InitCommonControlsFromSystemFolder();
    viewer.language = InstalledUiLanguage();
    CreateSwatchBrushes();
    MakeClearBrush();
    if (!RegisterWindowClasses()) {
        DeleteSwatchBrushes();
        ReleaseClearBrush();
        return 1;
    }
    // WM_CREATE stores the window in mainWindow before anything else.
    HWND window = CreateWindowExW(0, mainWindowClassName, mainWindowCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window) {
        // Whatever the window's destruction did not release yet; the canvas,
        // where it was made, ended the frame's surface as it went.
        viewer.mainWindow = nullptr;
        DeleteSwatchBrushes();
        ReleaseClearBrush();
        UnregisterWindowClasses();
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    // The activation may come before the window shows: the first tab stop
    // takes the focus once it can.
    if (GetActiveWindow() == window) GiveFocusBack(window);
    return 0;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnMainCreate(window);
        case WM_DESTROY:
            return OnMainDestroy();
        case WM_SYSCOMMAND:
            return OnMainSysCommand(window, wParam, lParam);
        case WM_COMMAND:
            return OnMainCommand(window, wParam, lParam);
        case WM_INITMENUPOPUP:
            return OnMainInitMenuPopup(window, wParam, lParam);
        case WM_CONTEXTMENU:
            return OnMainContextMenu(window, wParam, lParam);
        case WM_MEASUREITEM:
            return OnMainMeasureItem(window, wParam, lParam);
        case WM_DRAWITEM:
            return OnMainDrawItem(window, wParam, lParam);
        case WM_ACTIVATE:
            return OnMainActivate(window, wParam, lParam);
        case WM_ENTERMENULOOP:
            KeepFocus(window);
            return 0;
        case WM_EXITMENULOOP:
            GiveFocusBack(window);
            return 0;
        case WM_DPICHANGED:
            return OnMainDpiChanged(window, wParam, lParam);
        case WM_GETMINMAXINFO:
            return OnMainGetMinMaxInfo(window, lParam);
        case WM_SYSCOLORCHANGE:
            OnMainColoursChanged(window, message, wParam, lParam);
            return 0;
        case WM_SETTINGCHANGE:
            OnMainColoursChanged(window, message, wParam, lParam);
            return OnMainScreenChanged(window, message, wParam, lParam);
        case WM_DISPLAYCHANGE:
            return OnMainScreenChanged(window, message, wParam, lParam);
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            return OnMainEndSession(wParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
