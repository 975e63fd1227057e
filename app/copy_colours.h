// Copying the picked colours to the clipboard, from Ctrl+C or the window menu.
#pragma once

#include <windows.h>

// The command of both the window-menu item and the Ctrl+C shortcut. A
// window-menu id must be a multiple of 16 below the system's own (0xF000).
inline constexpr WORD copyColoursCommand = 0x0010;

// Puts "色をコピー(&O)\tCtrl+C" and a separator above the window menu's
// standard items.
void AddCopyItemToWindowMenu(HWND window);

// Puts the picked colours on the clipboard as Unicode text. When the
// clipboard cannot be opened, nothing happens.
void CopyPickedColours();
