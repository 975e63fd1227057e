// Copying one colour in the notation the user chooses: the window menu's
// submenu of notations, the same list as a context menu on each slot's swatch
// and hex text, and Ctrl+Shift+C in the notation chosen last.
#pragma once

#include <windows.h>

#include "app/commands.h"
#include "common/colour_notations.h"

// The notation of a copy menu's command, or 0 for any other command.
int NotationNumberOfCommand(WPARAM command);

// The slot a copy in one notation takes: the current pick target, colour 1
// while the rotate mode is on.
int CopyTargetSlot();

// An empty menu of the eight notations, for FillCopyAsMenu.
HMENU CreateCopyAsMenu();

// Writes each item's text for the colour of `slot`.
void FillCopyAsMenu(HMENU menu, int slot);

// Copies the slot's colour in the notation and remembers the notation for
// Ctrl+Shift+C and the settings file.
void CopyColourAs(int slot, Notation notation);

// Ctrl+Shift+C: the current target's colour in the notation copied in last.
void CopyInLastNotation();

// The list of notations for the colour of `slot`, at `at` (screen
// coordinates); the item chosen copies.
void ShowSlotCopyMenu(int slot, POINT at);

// Where a list opened from the keyboard stands: under the slot's hex text.
POINT UnderHexText(int slot);
