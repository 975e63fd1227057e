#include "app/window_placement.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_room.h"
#include "app/application.h"
#include "canvas/canvas_room.h"
#include "canvas/canvas_window.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "common/window_fit.h"
#include "panel/panel_scale.h"

namespace {

// How far a suggested rectangle may be from the size the window needs: the
// system rounds each length of the frame by itself.
constexpr int32_t suggestionSlack = 4;

PixelRect ToPixelRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The window's frame for its styles at `dpi`, where the system measures
// frames per DPI (Windows 10 1607 and later), else at the system's DPI.
RECT FrameAt(HWND window, int dpi) {
    RECT frame = {0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi = SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjustForDpi) {
        adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    } else {
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return frame;
}

PixelRect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) return ToPixelRect(info.rcWork);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return ToPixelRect(work);
}

WindowFitFacts FactsFor(HWND window, HMONITOR monitor) {
    const RECT frame = FrameAt(window, appRoom.laidOutForDpi);
    const SIZE panel = PanelLayoutSize();
    return {appRoom.laidOutForDpi,
            WorkAreaOf(monitor),
            frame.right - frame.left,
            frame.bottom - frame.top,
            PanelLayoutDpi(),
            panel.cx,
            panel.cy};
}

// Draws everything at `dpi` from now on: the picture, the fonts, the panel
// from its creation and the canvas. The settings stay as they are.
void ApplyScale(int dpi) {
    if (dpi == viewer.scaled.dpi) return;
    SetDisplayScale(viewer, dpi);
    RescaleControlPanel(viewer.controlPanel, dpi);
    if (HWND canvas = canvasRoom.window) RescaleCanvas(canvas);
}

void MoveMainWindow(HWND window, const PixelRect& rect) {
    appRoom.placedSize = {rect.right - rect.left, rect.bottom - rect.top};
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControlPanel(viewer.controlPanel, rect.bottom - rect.top);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A suggested rectangle of another process reaches this one as an address of
// that process: read only one that points into readable memory here.
bool IsReadableRect(LPARAM lParam) {
    const auto* at = reinterpret_cast<const BYTE*>(lParam);
    if (!at) return false;
    MEMORY_BASIC_INFORMATION region = {};
    if (VirtualQuery(at, &region, sizeof region) != sizeof region) return false;
    constexpr DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (region.State != MEM_COMMIT || (region.Protect & readable) == 0 || (region.Protect & PAGE_GUARD) != 0) {
        return false;
    }
    return at + sizeof(RECT) <= static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
}

bool HasSize(const RECT& rect, WindowSize size) {
    return std::abs(rect.right - rect.left - size.width) <= suggestionSlack &&
           std::abs(rect.bottom - rect.top - size.height) <= suggestionSlack;
}

bool Contains(const PixelRect& area, const RECT& rect) {
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right && rect.bottom <= area.bottom;
}

// Chooses the scale anew and moves the window: into `suggested` where it is
// given and has the size the chosen scale needs, else centred where it was.
void Refit(HWND window, const RECT* suggested) {
    RECT now = {};
    GetWindowRect(window, &now);
    const HMONITOR monitor = MonitorFromRect(suggested ? suggested : &now, MONITOR_DEFAULTTONEAREST);
    const WindowFitFacts facts = FactsFor(window, monitor);
    const int dpi = ChooseWindowDpi(facts);
    const bool sameScale = dpi == viewer.scaled.dpi;
    ApplyScale(dpi);
    const WindowSize size = WindowSizeAt(facts, dpi);
    if (!suggested && sameScale && HasSize(now, size) && Contains(facts.workArea, now)) {
        // Nothing to change: the window is at its scale and on the work area.
        return;
    }
    if (suggested && HasSize(*suggested, size)) {
        const WindowSize given = {suggested->right - suggested->left, suggested->bottom - suggested->top};
        MoveMainWindow(window, PlaceWindow(given, ToPixelRect(*suggested), facts.workArea));
    } else {
        MoveMainWindow(window, PlaceWindow(size, ToPixelRect(now), facts.workArea));
    }
}

}  // namespace

void PlaceNewMainWindow(HWND window) {
    appRoom.laidOutForDpi = viewer.scaled.dpi;
    const HMONITOR monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const WindowFitFacts facts = FactsFor(window, monitor);
    const int dpi = ChooseWindowDpi(facts);
    ApplyScale(dpi);
    // Centred in the space the system gives a window filling the screen, on
    // the monitor whose top left is the screen's origin.
    const PixelRect& work = facts.workArea;
    const PixelRect space = {work.left, work.top, work.left + GetSystemMetrics(SM_CXFULLSCREEN),
                             work.top + GetSystemMetrics(SM_CYFULLSCREEN)};
    MoveMainWindow(window, PlaceWindow(WindowSizeAt(facts, dpi), space, work));
}

void OnMainWindowDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
    const int dpi = WindowDpi(window);
    if (dpi == appRoom.laidOutForDpi) return;
    appRoom.laidOutForDpi = dpi;
    const bool meantForDpi = LOWORD(wParam) == dpi && HIWORD(wParam) == dpi;
    RECT suggested = {};
    const bool given = meantForDpi && IsReadableRect(lParam);
    if (given) suggested = *reinterpret_cast<const RECT*>(lParam);
    Refit(window, given ? &suggested : nullptr);
}

void RefitMainWindow(HWND window) {
    // A minimised window keeps its place until it is restored.
    if (IsIconic(window)) return;
    Refit(window, nullptr);
}

void AllowPlacedSize(MINMAXINFO& limits) {
    limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, appRoom.placedSize.width);
    limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, appRoom.placedSize.height);
}
