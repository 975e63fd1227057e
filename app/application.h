// Start-up, the main window and shutdown.
#pragma once

#include <windows.h>

#include "common/version.h"

inline constexpr wchar_t mainWindowClassName[] = L"CN_Tintbox";
inline constexpr wchar_t canvasClassName[] = L"CN_ColCanv";
inline constexpr wchar_t mainWindowCaption[] = L"Tintbox(ver" TINTBOX_VERSION_TEXT ")";

// Fills the viewer state, reads the settings, creates the windows and shows
// the main window. Returns 0, or nonzero when a window class, the main window,
// the panel or the canvas could not be made: then nothing of it is left, no
// settings are written, and WinMain returns at once.
int InitApplication(HINSTANCE instance, LPWSTR commandLine, int showCommand);

// The window's DPI where the system keeps one per window (Windows 10 1607
// and later, through GetProcAddress), else the screen's LOGPIXELSX.
int WindowDpi(HWND window);

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
