// The canvas as an accessibility client reads it.
#pragma once

#include <windows.h>

// The answer to the canvas's WM_GETOBJECT: its name, its value (the keyboard
// dot's colour, or the rotate mode), its keys as the description and its
// focus state; 0 for objects other than the client area.
LRESULT AnswerCanvasObject(HWND canvas, WPARAM wParam, LPARAM lParam);
