// Start-up, the main window and shutdown.
#pragma once

#include <windows.h>

inline constexpr char mainWindowClassName[] = "CN_Tintbox";
inline constexpr char canvasClassName[] = "CN_ColCanv";
inline constexpr char mainWindowCaption[] = "Tintbox(ver1.1)";

// Fills the viewer state, reads the settings and creates the windows.
// Returns nonzero on failure; it always succeeds.
int InitApplication(HINSTANCE instance, LPSTR commandLine, int showCommand);

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
