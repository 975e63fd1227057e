// The canvas, square and as large as the display's scale makes it: holds the
// off-screen surface, repaints by a full frame and routes the mouse by
// interaction mode.
#pragma once

#include <windows.h>

LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
