// Pasting colours from the clipboard into the slots, from Ctrl+V or the window menu.
#pragma once

#include <windows.h>

// The command of the window-menu item. A window-menu id must be a multiple of
// 16 below the system's own (0xF000).
inline constexpr WORD pasteColoursCommand = 0x0020;

// The command of the Ctrl+V shortcut, a plain WM_COMMAND. It is on purpose no
// window-menu id: the system drops the shortcut of a greyed menu item without
// a word, and a paste with no text on the clipboard must still beep.
inline constexpr WORD pasteShortcutCommand = 0x0021;

// Greys the paste item while the clipboard holds no text, enables it
// otherwise. For the moment the window menu opens.
void UpdatePasteItem(HWND window);

// Reads the clipboard's text into the slots it names, each shown as a picked
// colour. A text that is neither form, no text, or a clipboard that cannot
// be opened changes nothing, and only beeps; so does a colour alone in rotate
// mode, which has no slot to go into.
void PasteColours();
