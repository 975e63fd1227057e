/*
 * Paints the keyboard cues from one cached flag. ReadContrastTheme alone updates it, so the
 * colours and the focus rectangle follow a theme change only after that call. Until the first one
 * they act as if no theme were on.
 */
#include "common/contrast_theme.h"

#include "common/owned.h"

namespace {

bool contrastOn = false;

}  // namespace

void FillBand(HDC dc, const RECT& outer, int width, COLORREF colour) {
    const OwnedGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
    // The bars overlap at the corners, harmless with one solid colour.
    const RECT bands[4] = {
        {outer.left, outer.top, outer.right, outer.top + width},
        {outer.left, outer.bottom - width, outer.right, outer.bottom},
        {outer.left, outer.top, outer.left + width, outer.bottom},
        {outer.right - width, outer.top, outer.right, outer.bottom},
    };
    for (const RECT& band : bands) FillRect(dc, &band, brush.get());
}

bool ReadContrastTheme() {
    HIGHCONTRASTW contrast = {};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as no theme.
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    const bool changed = on != contrastOn;
    contrastOn = on;
    return changed;
}

bool ContrastThemeOn() {
    return contrastOn;
}

COLORREF CueInnerColour() {
    return contrastOn ? GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0);
}

COLORREF CueOuterColour() {
    return contrastOn ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 255);
}

void DrawCanvasFocusRect(HDC dc, const RECT& edge, int width) {
    if (!contrastOn) {
        // Drawn by XOR, so a second identical call erases it.
        DrawFocusRect(dc, &edge);
        return;
    }
    FillBand(dc, edge, width, CueOuterColour());
    // With width 2, a left edge at 10 gives an outer band over 10..11 and an inner one over
    // 12..13.
    const RECT inner = {edge.left + width, edge.top + width, edge.right - width, edge.bottom - width};
    FillBand(dc, inner, width, CueInnerColour());
}
