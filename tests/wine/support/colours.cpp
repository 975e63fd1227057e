/*
 * Turns brushes and screen pixels into colour values and hex text that tests can compare.
 */
#include "support/colours.h"

#include "common/viewer_state.h"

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

COLORREF ShownColour(int control) {
    HWND swatch = GetDlgItem(viewer.controlPanel, control);
    RECT rect;
    GetClientRect(swatch, &rect);
    HDC dc = GetDC(swatch);
    // A client area starts at (0, 0), so one of 20 x 10 pixels is read at (10, 5).
    const COLORREF shown = GetPixel(dc, rect.right / 2, rect.bottom / 2);
    ReleaseDC(swatch, dc);
    return shown;
}
