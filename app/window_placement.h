// The main window on the screen: drawn at the largest scale, up to its
// monitor's, at which it fits that monitor's work area, and placed inside it.
#pragma once

#include <windows.h>

// While the main window is created: chooses the scale for the monitor it
// opens on, puts the panel at that scale and places the window centred in
// the work area. The canvas, created afterwards, takes the scale as it is.
void PlaceNewMainWindow(HWND window);

// After WM_DPICHANGED: the window's DPI as the system reports it; where it is
// the one the window already has, nothing changes. `wParam` and `lParam` are
// what the message brought: the suggested rectangle counts only where it can
// be read, is meant for that DPI and has the size the window needs there.
void OnMainWindowDpiChanged(HWND window, WPARAM wParam, LPARAM lParam);

// After a change of the work area or of the display: the scale chosen anew
// for the screen as it is now, the window kept centred where it was.
void RefitMainWindow(HWND window);

// The system keeps a window within the screen's size unless told otherwise:
// on a screen too small for the window even at 100 %, it may be as large as
// the program made it, so that nothing of it is cut off.
void AllowPlacedSize(MINMAXINFO& limits);
