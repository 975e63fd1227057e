// The keyboard focus moved by F6 and Tab: F6 between the panel (or the main
// window) and the canvas, Tab through the panel's tab stops and then the
// canvas, round and round.
#pragma once

#include <windows.h>

// Acts on the command of a focus key sent to the main window; false for any
// other command.
bool OnFocusCommand(HWND mainWindow, WORD command);
