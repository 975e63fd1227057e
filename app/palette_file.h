// Saving the picked colours and the gradient strip's bands as a palette file,
// through the standard Save As dialog.
#pragma once

#include <windows.h>

// The command of the window-menu item "パレットを保存(&S)...". A window-menu id
// must be a multiple of 16 below the system's own (0xF000).
inline constexpr WORD savePaletteCommand = 0x0030;

// Asks where and in which format, then writes the file. A cancelled dialog
// writes nothing.
void SavePalette();
