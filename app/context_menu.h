// The context menus of the main window: every item of the window menu's own
// on the canvas (from the keyboard) and on the panel's background, so that each command is
// in reach where a window manager keeps Alt+Space for itself; the notations
// of a slot's colour on its swatch and hex text.
#pragma once

#include <windows.h>

// WM_CONTEXTMENU that reached the main window from `from` at `point` (screen
// coordinates, or -1 for Shift+F10 and the menu key). False when it opened no
// menu, and the message is left to the default handling.
bool ShowContextMenu(HWND from, LPARAM point);
