// The 512 x 512 canvas: holds the off-screen surface, repaints by a full frame
// and routes the mouse by interaction mode.
#pragma once

#include <windows.h>

LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
