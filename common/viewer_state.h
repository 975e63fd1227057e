// The one process-wide record of the viewer: the platform-free model plus the
// long-lived window and drawing handles. There is exactly one, `viewer`.
#pragma once

#include <windows.h>

#include "common/frame_surface.h"
#include "common/owned.h"
#include "common/viewer_model.h"

struct ViewerState : ViewerModel {
    HINSTANCE appInstance = nullptr;
    HWND mainWindow = nullptr;
    HWND controlPanel = nullptr;
    WindowDC canvasDC;  // the canvas's, taken and given back by the canvas
    HDC memoryDC = nullptr;
    HBITMAP savedBitmap = nullptr;
    FrameSurface frame;  // the bitmap in memoryDC and what plotting into it needs
    HBRUSH clearBrush = nullptr;
    OwnedBrush pickedBrushes[pickSlotCount];  // the panel's swatch brushes (panel/control_panel.h)
};

extern ViewerState viewer;

inline COLORREF ToColorRef(Rgb colour) {
    return PackColour(colour);
}
