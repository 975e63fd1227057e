// Named colours the Wine tests compare pixels with, and the colours' forms
// that the program shows: a brush's colour, the panel's hex text.
#pragma once

#include <windows.h>

#include <string>

namespace test_colours {
inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);
inline constexpr COLORREF red = RGB(255, 0, 0);
inline constexpr COLORREF green = RGB(0, 255, 0);
inline constexpr COLORREF blue = RGB(0, 0, 255);
inline constexpr COLORREF cyan = RGB(0, 255, 255);
inline constexpr COLORREF magenta = RGB(255, 0, 255);
inline constexpr COLORREF yellow = RGB(255, 255, 0);
inline constexpr COLORREF lightGrey = RGB(220, 220, 220);
}  // namespace test_colours

// The colour of a solid brush.
COLORREF BrushColour(HBRUSH brush);

// The colour the panel's control `control` (a swatch or one of its bars)
// shows at its centre, on the screen.
COLORREF ShownColour(int control);

// "RR GG BB" in upper-case hex digits, as the panel's hex texts show a colour.
std::string HexOf(COLORREF colour);
