// Controls of the panel kept large enough for what the system draws in them.
#pragma once

#include <windows.h>

// Widens the granularity box where the item area beside its drop button is
// too narrow for the widest granularity text in the box's font: to the right,
// as far as the panel's edge leaves room, then to the left, up to the label
// before it. The drop button is the system's, drawn at the system's scale,
// which may be larger than the window's.
void FitGranularityBox(HWND dialog);
