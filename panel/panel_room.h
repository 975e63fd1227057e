// What the panel keeps for itself beside the viewer's record, all in one
// place: its fonts, its layout at creation, its tooltip and the keys at work.
#pragma once

#include "panel/colour_tips.h"
#include "panel/panel_fonts.h"
#include "panel/panel_scale.h"

struct PanelRoom {
    // Loaded when the panel is created and at each change of scale, released
    // when the panel is destroyed.
    PanelFonts fonts;
    // Noted once, when the panel is created, before anything moves.
    PanelLayout layoutAtCreation;
    ColourTips tips;
    // How many key messages, and how many losses of the focus, of the panel's
    // controls are being handled, one inside another (panel/panel_keys.h).
    int keysAtWork = 0;
    int focusLosses = 0;
};

extern PanelRoom panelRoom;
