// The one process-wide record of the viewer: the platform-free model plus the
// long-lived window and drawing handles. There is exactly one, `viewer`.
#pragma once

#include <windows.h>

#include "common/frame_surface.h"
#include "common/ui_language.h"
#include "common/viewer_model.h"

struct ViewerState : ViewerModel {
    // Chosen at start from the faces the system has.
    UiLanguage language = UiLanguage::japanese;
    HINSTANCE appInstance = nullptr;
    HWND mainWindow = nullptr;
    HWND controlPanel = nullptr;
    HDC canvasDC = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP savedBitmap = nullptr;
    FrameSurface frame;  // the bitmap in memoryDC and what plotting into it needs
    HBRUSH clearBrush = nullptr;
    HBRUSH pickedBrushes[pickSlotCount] = {};
};

extern ViewerState viewer;

inline COLORREF ToColorRef(Rgb colour) {
    return RGB(colour.r, colour.g, colour.b);
}
