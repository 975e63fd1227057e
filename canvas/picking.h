// Picking a colour off the canvas into the current pick target.
#pragma once

#include <windows.h>

void PickColor(HWND window, int x, int y);
