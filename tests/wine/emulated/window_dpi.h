// A monitor of another scale, as far as the program can tell: Wine gives every
// window the prefix's DPI, so a test that moves the window to a monitor of
// another scale links the program with GetProcAddress wrapped (the linker's
// --wrap, see CMake), and GetDpiForWindow then reports the DPI set here, as
// the system does once it has moved a window, before WM_DPICHANGED.
#pragma once

#include <windows.h>

// The DPI GetDpiForWindow reports from now on for every window; 0 gives the
// system's own answer again.
void EmulateWindowDpi(int dpi);

// `window` moved from a monitor of `from` to one of `to`, as the system does
// it: its DPI becomes `to`, then WM_DPICHANGED suggests its rectangle grown by
// the ratio of the scales, its top-left corner where it was.
void MoveWindowToDpi(HWND window, int from, int to);

// Further functions a test emulates through the same wrapper, asked before
// the system's: true with the function to give (null for one the system
// lacks), false to leave the system's own.
using EmulatedFunctionLookup = bool (*)(HMODULE module, const char* name, FARPROC* function);
void EmulateFunctions(EmulatedFunctionLookup lookup);
