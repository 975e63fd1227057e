// The system's contrast theme, as the program's own cues follow it: while it
// is on, the keyboard cues are drawn in the system's highlight inside its
// window colour and each swatch gets a frame in the window text colour. The
// picture and the swatches' colours stay as they are.
#pragma once

#include <windows.h>

// Asks the system whether a contrast theme is on (SPI_GETHIGHCONTRAST); true
// when the answer differs from the one before.
bool ReadContrastTheme();

bool ContrastThemeOn();

// The two colours of the keyboard cue: the inner one and the one around it.
// Black inside white without a contrast theme.
COLORREF CueInnerColour();
COLORREF CueOuterColour();

// A frame `width` pixels wide just inside `outer`, filled with `colour`.
void FillBand(HDC dc, const RECT& outer, int width, COLORREF colour);

// The rotate mode's focus rectangle along `edge`: the system's dotted focus
// rectangle, or with a contrast theme a band of the inner colour inside one
// of the outer colour, each `width` pixels wide.
void DrawCanvasFocusRect(HDC dc, const RECT& edge, int width);
