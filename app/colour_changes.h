// The commands over the user's changes of the picked colours: undo, redo,
// and the window menu's submenu of the recent colours, 最近の色(&H), whose
// items draw a swatch of their colour beside its text.
#pragma once

#include <windows.h>

// Ctrl+Z and the menu item: takes back the newest change, or beeps when
// there is none. Ctrl+Y, Ctrl+Shift+Z and the menu item redo likewise.
void UndoOrBeep();
void RedoOrBeep();

// An empty submenu, for FillRecentColoursMenu.
HMENU CreateRecentColoursMenu();

// Makes the submenu's items anew from the recent colours, newest first, each
// with its access key (1 to 9, then 0), its #RRGGBB and nearest CSS name;
// while there is none, the one greyed item "(なし)".
void FillRecentColoursMenu(HMENU menu);

// Puts the colour of item `index` into the current pick target (colour 1 in
// rotate mode), as one step; nothing for an item that holds no colour.
void ChooseRecentColour(int index);

// WM_MEASUREITEM and WM_DRAWITEM for a recent colour's swatch: its size at the
// window's scale, and the swatch drawn. False for any other item.
bool MeasureRecentColourSwatch(MEASUREITEMSTRUCT& item);
bool DrawRecentColourSwatch(const DRAWITEMSTRUCT& item);
