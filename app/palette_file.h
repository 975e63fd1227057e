// Saving the picked colours and the gradient strip's bands as a palette file,
// through the standard Save As dialog.
#pragma once

#include <windows.h>

#include <string>

// Where the last palette went and in which format, for the next save of this
// run, the main window's life; the first save opens in Documents.
struct PaletteSaveMemory {
    HWND window = nullptr;
    std::wstring folder;
    int filterIndex = 1;
};

// Asks where and in which format, then writes the file. A cancelled dialog
// writes nothing.
void SavePalette();
