// What the main window keeps for itself beside the viewer's record, all in
// one place: its place on the screen, where the focus returns to, the balloon
// of a refused paste and where the last palette went.
#pragma once

#include <windows.h>

#include "app/palette_file.h"
#include "app/refused_paste.h"
#include "common/window_fit.h"

struct AppRoom {
    // The window's DPI the program last laid the window out for.
    int laidOutForDpi = 0;
    // The outer size the program last gave the window.
    WindowSize placedSize = {0, 0};
    // Where F6 takes the focus back to from the canvas.
    HWND returnFocus = nullptr;
    // The control given the focus back at the window's next activation; none
    // before the first, which gives it to the first tab stop.
    HWND keptFocus = nullptr;
    // From the end of the main window's WM_CREATE to its WM_DESTROY.
    bool windowMade = false;
    // The balloon of a refused paste.
    RefusedPasteSign refusedPaste;
    // Where the last palette went and in which format.
    PaletteSaveMemory paletteSave;
};

extern AppRoom appRoom;
