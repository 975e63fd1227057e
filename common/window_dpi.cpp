/*
 * Asks user32 for DPI-aware figures through functions looked up by name at run time, and falls
 * back to older calls where a lookup gives nullptr.
 */
#include "common/window_dpi.h"

namespace {

// A function of user32 that older systems lack, or nullptr.
template <class Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up on the first call only; a nullptr result is kept too.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        const UINT dpi = getDpiForWindow(window);
        // GetDpiForWindow returns 0 for an invalid window, which then gets the screen's DPI.
        if (dpi != 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int CursorSizeForDpi(int dpi) {
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi) return getSystemMetricsForDpi(SM_CXCURSOR, static_cast<UINT>(dpi));
    return GetSystemMetrics(SM_CXCURSOR);
}
