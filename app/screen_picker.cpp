#include "app/screen_picker.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "app/copy_as.h"
#include "common/accessible_proxy.h"
#include "common/system_function.h"
#include "common/system_library.h"
#include "common/screen_picking.h"
#include "common/viewer_state.h"
#include "panel/user_colours.h"
#include "render/magnifier_view.h"

namespace {

// The delay before the screen is frozen: long enough for the window menu to
// close and the windows under it to be drawn again.
constexpr UINT startDelayMs = 150;
constexpr UINT_PTR startTimer = 0x5044;  // on the main window
constexpr UINT endMessage = WM_APP + 0x39;

// Everything the picker holds while it is up, released together.
struct Session {
    Session(PixelRect screenRect, int dpi)
        : screen(screenRect),
          frozen(screenRect.right - screenRect.left, screenRect.bottom - screenRect.top),
          view(frozen, {screenRect.left, screenRect.top}, dpi) {}

    bool IsSet() const { return frozen.IsSet() && view.IsSet(); }

    PixelRect screen;  // the virtual screen when it was frozen
    PixelBuffer frozen;
    MagnifierView view;
    HWND window = nullptr;
    HWND returnFocus = nullptr;  // the program's window that had the focus before
    PixelPoint pointer = {};
    bool ending = false;
};

struct Picker {
    bool starting = false;
    bool classRegistered = false;
    std::unique_ptr<Session> session;
};

Picker picker;

PixelRect VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// The monitor the pointer is on, its whole area; the virtual screen where
// the system names none.
PixelRect MonitorOf(PixelPoint at, const PixelRect& screen) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromPoint(POINT{at.x, at.y}, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return screen;
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
}

// The scale of the monitor the pointer is on as the picker starts, which the
// magnifier is drawn at: the system's answer where it keeps one per monitor
// (Windows 8.1 and later), else the main window's.
int MonitorDpiAt(PixelPoint at) {
    using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int effectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    static const auto getDpiForMonitor =
        FunctionOf<GetDpiForMonitorFunction>(LoadFromSystemFolder(L"shcore.dll"), "GetDpiForMonitor");
    HMONITOR monitor = MonitorFromPoint(POINT{at.x, at.y}, MONITOR_DEFAULTTONEAREST);
    UINT x = 0;
    UINT y = 0;
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, effectiveDpi, &x, &y)) && x > 0) {
        return static_cast<int>(x);
    }
    return viewer.scaled.dpi;
}

void ShowPointerAt(Session& s, PixelPoint at) {
    at = ClampToScreen(at, s.screen);
    const bool moved = at.x != s.pointer.x || at.y != s.pointer.y;
    s.pointer = at;
    const PixelRect place = PlaceMagnifier(at, MonitorOf(at, s.screen), s.view.Layout());
    const WindowDC dc = TakeWindowDC(s.window);
    s.view.MoveTo(dc.get(), at, place);
    if (moved) NotifyClientEvent(EVENT_OBJECT_VALUECHANGE, s.window);
}

// Ends the picker, the focus first given back to the main window (to the
// control of it that had the focus before, where there was one), and hands
// the colour taken, if any, to the pick target once the window is gone.
void End(bool take) {
    Session* s = picker.session.get();
    if (!s || s->ending) return;
    s->ending = true;
    const Rgb colour = s->view.ColourAt(s->pointer);
    if (viewer.mainWindow && IsWindow(viewer.mainWindow)) {
        SetForegroundWindow(viewer.mainWindow);
        const bool returnable = s->returnFocus && IsWindow(s->returnFocus) && IsWindowVisible(s->returnFocus) &&
                                (s->returnFocus == viewer.mainWindow || IsChild(viewer.mainWindow, s->returnFocus));
        SetFocus(returnable ? s->returnFocus : viewer.mainWindow);
    }
    ReleaseCapture();
    if (s->window) DestroyWindow(s->window);
    picker.session.reset();
    if (take && viewer.controlPanel) ApplyUserColour(CopyTargetSlot(), colour);
}

PixelPoint ScreenPointOf(const Session& s, LPARAM lParam) {
    return {s.screen.left + static_cast<short>(LOWORD(lParam)), s.screen.top + static_cast<short>(HIWORD(lParam))};
}

bool OnPickerKey(Session& s, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    PointerKey direction;
    switch (key) {
        case VK_LEFT:
            direction = PointerKey::Left;
            break;
        case VK_RIGHT:
            direction = PointerKey::Right;
            break;
        case VK_UP:
            direction = PointerKey::Up;
            break;
        case VK_DOWN:
            direction = PointerKey::Down;
            break;
        case VK_RETURN:
        case VK_SPACE:
            PostMessageW(s.window, endMessage, TRUE, 0);
            return true;
        case VK_ESCAPE:
            PostMessageW(s.window, endMessage, FALSE, 0);
            return true;
        default:
            return false;
    }
    const PixelPoint to = MovedPointer(s.pointer, direction, shift, s.screen);
    SetCursorPos(to.x, to.y);
    ShowPointerAt(s, to);
    return true;
}

LRESULT OnPickerPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (picker.session) picker.session->view.Paint(dc, paint.rcPaint);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnPickerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
    AccessibleOverrides overrides;
    overrides.name = [] { return std::wstring(screenPickerName); };
    overrides.value = [] {
        if (!picker.session) return std::wstring();
        const std::u16string text = PickerValueText(picker.session->view.ColourAt(picker.session->pointer));
        return std::wstring(text.begin(), text.end());
    };
    const LRESULT answer = AnswerClientObject(window, wParam, lParam, overrides);
    return answer ? answer : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

LRESULT CALLBACK ScreenPickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Session* s = picker.session.get();
    const bool live = s && s->window == window && !s->ending;
    switch (message) {
        case WM_PAINT:
            return OnPickerPaint(window);
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            if (live) ShowPointerAt(*s, ScreenPointOf(*s, lParam));
            return 0;
        case WM_LBUTTONDOWN:
            if (live) {
                ShowPointerAt(*s, ScreenPointOf(*s, lParam));
                PostMessageW(window, endMessage, TRUE, 0);
            }
            return 0;
        case WM_RBUTTONDOWN:
            if (live) PostMessageW(window, endMessage, FALSE, 0);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (live && OnPickerKey(*s, wParam)) return 0;
            break;
        case WM_KILLFOCUS:
        case WM_CANCELMODE:
        case WM_DISPLAYCHANGE:
            // Another window took the focus, the system asked to cancel, or
            // a monitor came or went and the frozen picture is no longer the
            // screen: nothing is taken.
            if (live) PostMessageW(window, endMessage, FALSE, 0);
            break;
        case WM_ACTIVATE:
            if (live && LOWORD(wParam) == WA_INACTIVE) PostMessageW(window, endMessage, FALSE, 0);
            break;
        case WM_GETOBJECT:
            return OnPickerGetObject(window, wParam, lParam);
        case WM_CLOSE:
            if (live) End(false);
            return 0;
        case WM_NCDESTROY:
            // Destroyed with its owner, the main window: nothing more is drawn
            // and the bitmaps go with it.
            if (s && s->window == window && !s->ending) picker.session.reset();
            break;
        default:
            if (message == endMessage) {
                if (live) End(wParam != 0);
                return 0;
            }
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterPickerClass() {
    if (picker.classRegistered) return;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ScreenPickerProc;
    windowClass.hInstance = viewer.appInstance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    windowClass.lpszClassName = screenPickerClassName;
    picker.classRegistered = RegisterClassW(&windowClass) != 0;
}

// Freezes the screen and covers it; a screen that cannot be frozen, or a
// bitmap that cannot be had, only beeps.
void StartNow() {
    picker.starting = false;
    if (picker.session || !viewer.mainWindow || !IsWindow(viewer.mainWindow)) return;
    const PixelRect screen = VirtualScreen();
    if (!IsFreezableScreen(screen.right - screen.left, screen.bottom - screen.top)) {
        MessageBeep(MB_OK);
        return;
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    auto session = std::make_unique<Session>(screen, MonitorDpiAt({cursor.x, cursor.y}));
    if (!session->IsSet()) {
        MessageBeep(MB_OK);
        return;
    }
    {
        const WindowDC desktop = TakeWindowDC(nullptr);
        BitBlt(session->frozen.Dc(), 0, 0, screen.right - screen.left, screen.bottom - screen.top, desktop.get(),
               screen.left, screen.top, SRCCOPY | CAPTUREBLT);
        GdiFlush();
    }
    RegisterPickerClass();
    picker.session = std::move(session);
    Session& s = *picker.session;
    s.returnFocus = GetFocus();
    s.pointer = ClampToScreen({cursor.x, cursor.y}, screen);
    s.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, screenPickerClassName, screenPickerName, WS_POPUP,
                               screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                               viewer.mainWindow, nullptr, viewer.appInstance, nullptr);
    if (!s.window) {
        picker.session.reset();
        MessageBeep(MB_OK);
        return;
    }
    ShowWindow(s.window, SW_SHOW);
    SetForegroundWindow(s.window);
    SetFocus(s.window);
    SetCapture(s.window);
    UpdateWindow(s.window);
    ShowPointerAt(s, s.pointer);
    NotifyClientEvent(EVENT_OBJECT_VALUECHANGE, s.window);
}

void CALLBACK OnStartTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    StartNow();
}

}  // namespace

void TakeColourFromScreen() {
    if (picker.session || picker.starting || !viewer.mainWindow) return;
    picker.starting = SetTimer(viewer.mainWindow, startTimer, startDelayMs, OnStartTimer) != 0;
}

HWND ScreenPickerWindow() {
    return picker.session ? picker.session->window : nullptr;
}

void EndScreenPicker() {
    if (picker.starting && viewer.mainWindow) KillTimer(viewer.mainWindow, startTimer);
    picker.starting = false;
    End(false);
}
