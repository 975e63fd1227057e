// The panel's fonts at the window's scale: the hex colour texts' font, and
// the other controls' font once the panel is drawn at a scale other than the
// one its template was laid out at (until then they keep the template's font,
// which the dialog owns). The set owns them; loading it again, for another
// DPI, replaces them.
#pragma once

#include <windows.h>

#include "common/owned.h"

using OwnedFont = OwnedGdiObject<HFONT>;

class PanelFonts {
public:
    // Each load hands back the font it replaces, for the caller to delete
    // once no window uses it any more.

    // The hex texts' font at `dpi`, in the installed fixed-pitch face.
    OwnedFont LoadHexText(int dpi);
    // The controls' font: `atCreation` (the template's, as laid out at
    // creationDpi) at `dpi`; none, so that the template's own serves, at creationDpi.
    OwnedFont LoadControls(const LOGFONTW& atCreation, int creationDpi, int dpi);
    // Deletes them all.
    void Release();

    // Gives the hex texts of the panel `dialog` their font.
    void AssignHexText(HWND dialog) const;

    HFONT HexText() const { return hexText_.get(); }
    // Null while the template's own font serves.
    HFONT Controls() const { return controls_.get(); }

private:
    OwnedFont hexText_;
    OwnedFont controls_;
};
