// The one process-wide record of the viewer: the platform-free model plus the
// long-lived window and drawing handles. There is exactly one, `viewer`.
#pragma once

#include <windows.h>

#include "common/colour_history.h"
#include "common/owned.h"
#include "common/ui_language.h"
#include "common/viewer_model.h"

struct ViewerState : ViewerModel {
    // Chosen at start from the faces the system has.
    UiLanguage language = UiLanguage::japanese;
    HINSTANCE appInstance = nullptr;
    HWND mainWindow = nullptr;
    HWND controlPanel = nullptr;
    WindowDC canvasDC;  // the canvas's, taken and given back by the canvas
    // The frame's surface and the clear brush as render/ holds them
    // (render/frame.h): named here, owned there.
    HDC memoryDC = nullptr;
    HBITMAP savedBitmap = nullptr;
    HBRUSH clearBrush = nullptr;
    OwnedBrush pickedBrushes[pickSlotCount];  // the panel's swatch brushes (panel/control_panel.h)
    ColourHistory colourHistory;              // the user's changes of pickedColors, for undo and redo
};

extern ViewerState viewer;

inline COLORREF ToColorRef(Rgb colour) {
    return PackColour(colour);
}
