#include "support/canvas_points.h"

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
