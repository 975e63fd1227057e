// Copying the picked colours to the clipboard, from Ctrl+C or the window menu.
#pragma once

#include <windows.h>

#include <string>

// The command of both the window-menu item and the Ctrl+C shortcut. A
// window-menu id must be a multiple of 16 below the system's own (0xF000).
inline constexpr WORD copyColoursCommand = 0x0010;

// Puts `text` on the clipboard as its Unicode text, in place of what it held.
// False, and the clipboard as it was, when it cannot be opened or take it.
bool CopyTextToClipboard(const std::u16string& text);

// Puts the picked colours on the clipboard as Unicode text. When the
// clipboard cannot be opened, nothing happens.
void CopyPickedColours();
