// Start-up, the main window and shutdown.
#pragma once

#include <windows.h>

inline constexpr char mainWindowClassName[] = "CN_Tintbox";
inline constexpr char canvasClassName[] = "CN_ColCanv";
inline constexpr char mainWindowCaption[] = "Tintbox(ver1.1)";

// Fills the viewer state, reads the settings, creates the windows and shows
// the main window. Always returns 0: start-up checks no result of the calls it
// makes, so it has no failure to report; WinMain would leave on anything else.
int InitApplication(HINSTANCE instance, LPSTR commandLine, int showCommand);

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
