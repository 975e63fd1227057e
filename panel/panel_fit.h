// Controls of the panel kept large enough for what the system draws in them.
#pragma once

#include <windows.h>

// Widens the granularity box where the item area beside its drop button is
// too narrow for the widest granularity text in the box's font: to the right,
// as far as the panel's edge leaves room, then to the left, up to the label
// before it. The drop button is the system's, drawn at the system's scale,
// which may be larger than the window's.
void FitGranularityBox(HWND dialog);

// Draws the panel's radio buttons and its check box at the window's scale
// wherever that is below the scale the system draws its controls at (a
// window drawn at 175 % on a screen of 300 %): the system's circle and box
// would be too large for the control and be clipped. Elsewhere the system
// draws them as ever. Called once, when the panel is created.
void DrawButtonsAtTheWindowsScale(HWND dialog);
