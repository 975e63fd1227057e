// The frames drawn over the swatches: the pick target's swatch in the
// system's highlight (2 pixels at 100 %, scaled), so that the slot a pick
// goes to is seen at a glance, and with a contrast theme every swatch in the
// window text colour (1 pixel). A left click on a swatch or a hex text makes
// its slot the pick target, as a click on the slot's button does.
#pragma once

#include <windows.h>

// Has the swatches draw their frames. Called once the panel's controls exist.
void FrameSwatches(HWND dialog);

// The pick target may have changed: the swatches show the current one.
void ShowPickTarget();

// The system's colours or its contrast theme changed: every frame is drawn anew.
void RedrawSwatchFrames();

// A left button press on the panel at `at` (its client coordinates): true
// when it fell on a swatch or a hex text, whose slot became the pick target.
bool OnPanelLeftButton(HWND dialog, POINT at);
