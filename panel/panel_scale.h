// The control panel at a new display scale, while the program runs.
#pragma once

#include <windows.h>

// Keeps the system from rescaling the panel by itself when the window's DPI
// changes, where the system would (a per-monitor dialog on Windows 10 1703
// and later), so that RescaleControlPanel is the only one that does.
void KeepPanelScalingToProgram(HWND dialog);

// Lays the panel out again for toDpi after it was laid out for fromDpi, as the
// system rescales a per-monitor dialog: every control's edges and the panel's
// size by toDpi / fromDpi, its controls' font made anew at that ratio, the hex
// texts given viewer.panelFont (already made at toDpi), the panel moved
// beside the canvas and the slider as long as the canvas is high.
void RescaleControlPanel(HWND dialog, int fromDpi, int toDpi);
