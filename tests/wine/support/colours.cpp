/*
 * Reads a brush's colour from its LOGBRUSH and spells colours in hex: RGB(220, 220, 220) gives "DC
 * DC DC".
 */
#include "support/colours.h"

COLORREF BrushColour(HBRUSH brush) {
    LOGBRUSH logBrush = {};
    GetObjectW(brush, sizeof logBrush, &logBrush);
    return logBrush.lbColor;
}

std::string HexOf(COLORREF colour) {
    char text[16];
    wsprintfA(text, "%02X %02X %02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}
