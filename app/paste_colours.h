// Pasting colours from the clipboard into the slots, from Ctrl+V or the window menu.
#pragma once

#include <windows.h>

// Whether the clipboard holds text: the paste item is greyed while it does
// not (its shortcut still beeps then).
bool ClipboardHasText();

// Reads the clipboard's text into the slots it names, each shown as a picked
// colour. A text that is neither form, no text, or a clipboard that cannot
// be opened changes nothing, and only beeps; so does a colour alone in rotate
// mode, which has no slot to go into.
void PasteColours();
