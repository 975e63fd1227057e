// The window's lengths that follow from its scale, as the tests at other
// scales check them.
#pragma once

#include <windows.h>

// A window's rectangle in the main window's client area.
RECT RectInMainWindow(HWND window);
SIZE ClientSize();
int FontHeight(HFONT font);

// The lengths of the window that follow from the scale, checked at whatever
// scale the program now has: the canvas, the frame, the panel's place, the
// slider and the hex texts' font. The window's width is the canvas, the
// margins and the panel exactly where the program placed the window; where
// it took the system's suggestion, within a few pixels of that.
enum class Placement { ByProgram, BySuggestion };
void ExpectLayoutAtCurrentScale(Placement placement);

// Every text of the granularity box fits whole, in the box's font, in the
// part of the box beside its drop button, and the box stays on the panel.
void ExpectGranularityTextsWhole();
