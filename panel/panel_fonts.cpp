/*
 * Makes the hex texts' font and the other controls' font for a DPI, and hands each replaced one
 * back, so that windows still using it can get the new one before it is deleted.
 */
#include "panel/panel_fonts.h"

#include <utility>

#include "common/control_ids.h"
#include "common/installed_faces.h"
#include "common/viewer_model.h"
#include "common/window_fit.h"

OwnedFont PanelFonts::LoadHexText(int dpi) {
    LOGFONTW font = {};
    font.lfHeight = ScaleLength(hexTextHeight, dpi);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, InstalledFaceFor(FaceRole::hexText).c_str(), LF_FACESIZE);
    OwnedFont replaced = std::move(hexText_);
    hexText_.reset(CreateFontIndirectW(&font));
    return replaced;
}

OwnedFont PanelFonts::LoadControls(const LOGFONTW& atCreation, int creationDpi, int dpi) {
    OwnedFont replaced = std::move(controls_);
    // At the creation DPI controls_ stays null, and PanelControlsFont falls back to the template's
    // font.
    if (dpi == creationDpi) return replaced;
    LOGFONTW font = atCreation;
    // Scaled from the font at creation, not the last one made: a height of -12 at 96 DPI becomes
    // -18 at 144.
    font.lfHeight = RescaledLength(atCreation.lfHeight, creationDpi, dpi);
    font.lfWidth = RescaledLength(atCreation.lfWidth, creationDpi, dpi);
    controls_.reset(CreateFontIndirectW(&font));
    return replaced;
}

void PanelFonts::Release() {
    hexText_.reset();
    controls_.reset();
}

void PanelFonts::AssignHexText(HWND dialog) const {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        SendDlgItemMessageW(dialog, HexTextId(slot), WM_SETFONT, reinterpret_cast<WPARAM>(HexText()), FALSE);
    }
}
