// The canvas, square and as large as the display's scale makes it: makes the
// frame's surface for its size, which render/ draws on and keeps, anew at
// each change of scale and ends it when it goes; repaints by a full frame
// and routes the mouse by interaction mode.
#pragma once

#include <windows.h>

LRESULT CALLBACK CanvasWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the canvas and what it draws with at the current scale: its place and
// size in the main window, the off-screen frame and the pointer's cursors.
void RescaleCanvas(HWND canvas);
