// Picking a colour off the canvas into the current pick target.
#pragma once

#include <windows.h>

void PickColor(HWND window, int x, int y);

// The pick target moves on by one, as a right click in a pick mode moves it,
// and the panel's pick target buttons follow.
void MoveToNextPickTarget();
