// Points of the canvas as the tests name them: at 100 %, placed at a display's
// DPI by the program's own rounding. Every mouse message a test sends to the
// canvas and every pixel it reads there at such a point goes through here, so
// that a test written for 96 dpi means the same place at any other.
#pragma once

#include <windows.h>

#include "common/display_scale.h"
#include "common/viewer_model.h"
#include "tests/geometry/test_geometry.h"

class CanvasPoint {
public:
    // (x, y) of the 100 % canvas, at `dpi`.
    CanvasPoint(int32_t x, int32_t y, int dpi) : at100_{x, y}, dpi_(dpi) {}
    // A place of test_geometry.h, at `dpi`.
    CanvasPoint(PixelPoint at100, int dpi) : at100_(at100), dpi_(dpi) {}

    // The canvas pixel the point falls on at its DPI.
    PixelPoint Pixel() const { return ScalePoint(at100_, dpi_); }
    // The pointer position of a mouse message there.
    LPARAM MouseLParam() const;

    // Sends one mouse message there, as the system sends it to the canvas.
    LRESULT Send(UINT message, WPARAM wParam) const;
    void Move() const;
    // Button down and up, without a move before them.
    void LeftClick() const;
    void RightClick() const;

    // The pixel there, as the screen shows it and as the off-screen frame holds it.
    COLORREF OnScreen() const;
    COLORREF InFrame() const;

private:
    PixelPoint at100_;
    int dpi_;
};

// The DPI of the program's main window as the system tells it: the window's
// own where the system has GetDpiForWindow, otherwise the screen's.
int ProgramDpi();
