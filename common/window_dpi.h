// The DPI of a window, as the system tells it.
#pragma once

#include <windows.h>

// The window's own DPI where the system has GetDpiForWindow (Windows 10 1607
// on), otherwise the screen's LOGPIXELSX.
int WindowDpi(HWND window);

// The width and height of a cursor at `dpi` as the system asks for them: the
// cursor size metric at that DPI where the system has GetSystemMetricsForDpi,
// otherwise at the system's own DPI.
int CursorSizeForDpi(int dpi);
