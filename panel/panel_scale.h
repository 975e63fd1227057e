// The control panel at the window's scale. Every rescale starts from the
// layout the panel had when it was created, so that any sequence of changes
// of scale ends where the panel at that scale would be laid out at once.
#pragma once

#include <windows.h>

#include <vector>

struct ControlAtCreation {
    HWND control;
    RECT rect;  // in the panel, a combo box with its list
};

// The panel as its template laid it out.
struct PanelLayout {
    int dpi = 0;
    SIZE size = {};
    LOGFONTW font = {};
    HFONT templateFont = nullptr;  // the dialog's, which it frees itself
    std::vector<ControlAtCreation> controls;
};

// Keeps the system from rescaling the panel by itself when the window's DPI
// changes, where the system would (a per-monitor dialog on Windows 10 1703
// and later), so that RescaleControlPanel is the only one that does.
void KeepPanelScalingToProgram(HWND dialog);

// Notes the panel as its template laid it out at `dpi`: the place of every
// control, the panel's size and the controls' font. Called once, when the
// panel is created, before anything moves.
void RecordPanelLayout(HWND dialog, int dpi);

// The DPI and the size of the panel as it was created.
int PanelLayoutDpi();
SIZE PanelLayoutSize();

// Lays the panel out for `dpi`: every control's edges as created, times
// dpi over the creation DPI; the controls' font made anew at that ratio, the
// template's own at the creation DPI; the hex texts' font made anew at `dpi`;
// the tooltip over the controls where they are now, in the controls' font.
void RescaleControlPanel(HWND dialog, int dpi);

// The font of the panel's controls at the window's scale: the one made for
// it, or the template's own while none is.
HFONT PanelControlsFont();

// Moves the panel beside the canvas at the current scale, with its width
// from its creation and `height` (the main window's outer height, so that it
// reaches past the bottom of the client area), and the slider as long as the
// canvas is high.
void PlaceControlPanel(HWND dialog, int height);
