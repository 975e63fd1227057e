// The scale the main window is drawn at and its place on the screen: the
// largest scale, up to the monitor's own, at which the whole window fits the
// monitor's work area, and a place inside that area with the caption on it.
#pragma once

#include <cstdint>

#include "common/display_scale.h"
#include "common/pixels.h"

// The scales a window steps down through where the monitor's own does not
// fit: every 25 % (24 dpi), as the system offers them.
inline constexpr int scaleStepDpi = 24;

// What the choice works from.
struct WindowFitFacts {
    int monitorDpi;       // the window's DPI as the system reports it
    PixelRect workArea;   // the work area of the monitor the window is on
    int32_t frameWidth;   // the window's borders, left and right together, at monitorDpi
    int32_t frameHeight;  // the caption and the borders, top and bottom together, at monitorDpi
    int panelDpi;         // the DPI the panel was laid out at when it was created
    int32_t panelWidth;   // the panel's size as it was created
    int32_t panelHeight;
};

// The outer size of the main window drawn at `dpi`: the canvas with its
// margins and the panel rescaled from its creation, inside the frame.
struct WindowSize {
    int32_t width, height;
};
WindowSize WindowSizeAt(const WindowFitFacts& facts, int dpi);

// The DPI to draw at: the monitor's own where the window fits the work area
// there, otherwise the largest step below it (never below 96 dpi, 100 %) at
// which it fits, and 100 % where none does. A monitor below 100 % is drawn at
// its own scale.
int ChooseWindowDpi(const WindowFitFacts& facts);

// A window of `size` centred in `around`, then moved the least that puts it
// inside `workArea`; where it is wider or taller than the work area, its left
// or top edge is the work area's, so that the caption stays on the screen.
PixelRect PlaceWindow(WindowSize size, PixelRect around, PixelRect workArea);
