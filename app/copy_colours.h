// Copying the picked colours to the clipboard, from Ctrl+C or the window menu.
#pragma once

#include <windows.h>

#include <string>

// Puts `text` on the clipboard as its Unicode text, in place of what it held.
// False, and the clipboard as it was, when it cannot be opened or take it.
bool CopyTextToClipboard(const std::u16string& text);

// Puts the picked colours on the clipboard as Unicode text. When the
// clipboard cannot be opened, nothing happens.
void CopyPickedColours();
