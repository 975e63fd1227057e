// The slots' swatches and hex texts: which slot a window or a point of the
// screen shows, and the tooltip over each that tells its colour in every
// notation, its nearest CSS name and its contrast with the background.
#pragma once

#include <windows.h>

#include <string>

#include "common/owned.h"

// The panel's tooltip and what it keeps.
struct ColourTips {
    // Made for the panel, a popup that the main window owns, and destroyed
    // as the panel goes.
    OwnedWindow window;
    // Tells the tooltip of every change of the keyboard focus in the program.
    OwnedWinEventHook focusHook;
    // The slot whose control has the keyboard focus and shows its tip, or -1.
    int focusedSlot = -1;
    // The text the tooltip shows, until it asks again.
    std::wstring shown;
};

// The slot whose colour `window` shows (a bar of the swatch frame, a colour
// swatch, a hex text of the panel), or -1.
int SlotShownByWindow(HWND window);

// The slot whose swatch or hex text lies under a point of the screen, or -1.
int SlotAtScreenPoint(POINT point);

// Makes the tooltip window of the panel with one tool over each swatch and
// hex text: a tip shows only while the pointer rests on one, or while one has
// the keyboard focus, under it.
void CreateColourTips(HWND dialog);

// Destroys the tooltip and stops following the focus, as the panel goes.
void DestroyColourTips();

// Puts the tools over the controls where they stand now and gives the
// tooltip the panel's font: after the panel was laid out anew.
void PlaceColourTips(HWND dialog);

// The tooltip's request for the text of a tool, as WM_NOTIFY brings it to the
// panel. True when it was the tooltip's.
bool OnColourTipNotify(const NMHDR* header);
