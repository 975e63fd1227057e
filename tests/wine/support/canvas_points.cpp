/*
 * Turns a point given at 100 % into mouse messages and pixel reads on the canvas. Each call scales
 * the point through Pixel(), so messages and reads of one CanvasPoint meet at the same pixel.
 * SendMessageW returns only after the canvas has handled the message, so a test can check the
 * result at once.
 */
#include "support/canvas_points.h"

#include "common/viewer_state.h"
#include "support/app_session.h"

LPARAM CanvasPoint::MouseLParam() const {
    const PixelPoint pixel = Pixel();
    return MAKELPARAM(pixel.x, pixel.y);
}

LRESULT CanvasPoint::Send(UINT message, WPARAM wParam) const {
    return SendMessageW(CanvasWindow(), message, wParam, MouseLParam());
}

void CanvasPoint::Move() const {
    Send(WM_MOUSEMOVE, 0);
}

void CanvasPoint::LeftClick() const {
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    Send(WM_LBUTTONUP, 0);
}

void CanvasPoint::RightClick() const {
    Send(WM_RBUTTONDOWN, MK_RBUTTON);
    Send(WM_RBUTTONUP, 0);
}

COLORREF CanvasPoint::OnScreen() const {
    const PixelPoint pixel = Pixel();
    return ScreenPixel(pixel.x, pixel.y);
}

COLORREF CanvasPoint::InFrame() const {
    const PixelPoint pixel = Pixel();
    return FramePixel(pixel.x, pixel.y);
}

int ProgramDpi() {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up at run time, because a static import would keep the program from starting where
    // user32.dll lacks the function.
    const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow) {
        const UINT dpi = getDpiForWindow(viewer.mainWindow);
        // 0 is the answer for an invalid window; the screen's DPI is used then.
        if (dpi != 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}
