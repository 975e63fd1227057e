// What the panel keeps for itself beside the viewer's record, all in one
// place: its fonts, its layout at creation and its tooltip.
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
};

extern PanelRoom panelRoom;
