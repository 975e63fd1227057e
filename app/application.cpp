#include "app/application.h"

#include "app/copy_colours.h"
#include "app/paste_colours.h"
#include "app/system_libraries.h"
#include "canvas/canvas_window.h"
#include "common/installed_faces.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "render/plot.h"
#include "settings/settings_file.h"

namespace {

HFONT CreatePanelFont() {
    LOGFONTW font = {};
    font.lfHeight = 12;
    font.lfWeight = 400;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, InstalledFaceFor(FaceRole::hexText).c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

void RegisterWindowClasses() {
    WNDCLASSW mainClass = {};
    mainClass.lpfnWndProc = MainWndProc;
    mainClass.hInstance = viewer.appInstance;
    mainClass.hIcon = LoadIconW(viewer.appInstance, L"TintboxICON");
    mainClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    mainClass.lpszClassName = mainWindowClassName;
    RegisterClassW(&mainClass);

    WNDCLASSW canvasClass = {};
    canvasClass.lpfnWndProc = CanvasWndProc;
    canvasClass.hInstance = viewer.appInstance;
    canvasClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    canvasClass.lpszClassName = canvasClassName;
    RegisterClassW(&canvasClass);
}

LRESULT OnMainCreate(HWND window) {
    viewer.mainWindow = window;
    CreateControlPanel(window);
    CreateWindowExW(0, canvasClassName, L"", WS_CHILD | WS_VISIBLE, 8, 8, canvasSize, canvasSize, window, nullptr,
                    viewer.appInstance, nullptr);
    AddCopyItemToWindowMenu(window);
    AddPasteItemToWindowMenu(window);
    return 0;
}

// Settings first, so that they are written as they stood when the window closed;
// then every long-lived drawing object the record owns.
LRESULT OnMainDestroy() {
    SaveSettings();
    for (HBRUSH& brush : viewer.pickedBrushes) {
        DeleteObject(brush);
        brush = nullptr;
    }
    DeleteObject(viewer.clearBrush);
    viewer.clearBrush = nullptr;
    UnregisterClassW(canvasClassName, viewer.appInstance);
    UnregisterClassW(mainWindowClassName, viewer.appInstance);
    ReleaseFrameSurface();
    DeleteObject(viewer.panelFont);
    viewer.panelFont = nullptr;
    PostQuitMessage(0);
    return 0;
}

// The window menu's copy and paste items, and Ctrl+C: an accelerator whose id
// is also a window-menu item arrives as that system command. Every other
// system command keeps its default handling.
LRESULT OnMainSysCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if ((wParam & 0xFFF0) == pasteColoursCommand) {
        PasteColours();
        return 0;
    }
    if ((wParam & 0xFFF0) != copyColoursCommand) return DefWindowProcW(window, WM_SYSCOMMAND, wParam, lParam);
    CopyPickedColours();
    return 0;
}

// Ctrl+V, which comes as a command of its own rather than as the menu item's.
LRESULT OnMainCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != pasteShortcutCommand) return DefWindowProcW(window, WM_COMMAND, wParam, lParam);
    PasteColours();
    return 0;
}

// Whether there is text to paste is looked at each time the window menu opens.
LRESULT OnMainInitMenuPopup(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(lParam)) UpdatePasteItem(window);
    return DefWindowProcW(window, WM_INITMENUPOPUP, wParam, lParam);
}

// The session may end without the window ever being destroyed: save now.
// Should a destroy still come, it writes the same text again.
LRESULT OnMainEndSession(WPARAM ending) {
    if (ending) SaveSettings();
    return 0;
}

}  // namespace

int InitApplication(HINSTANCE instance, LPWSTR, int) {
    viewer.appInstance = instance;
    SetIdentityOrientation(viewer.orientation);
    SetDefaultPickedColours(viewer.pickedColors);
    viewer.panelFont = CreatePanelFont();
    LoadSettings();
    DeriveGeometry(viewer);
    InitCommonControlsFromSystemFolder();
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        viewer.pickedBrushes[slot] = CreateSolidBrush(ToColorRef(viewer.pickedColors[slot]));
    }
    viewer.clearBrush = CreateSolidBrush(RGB(220, 220, 220));
    RegisterWindowClasses();
    HWND window = CreateWindowExW(0, mainWindowClassName, mainWindowCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    viewer.mainWindow = window;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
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
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            return OnMainEndSession(wParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}
