// The control panel: its creation from the template, its dialog procedure and
// the behaviour of its controls, the pick target buttons' check marks and the
// swatches' brushes. Its layout at the window's scale is panel_scale.h's.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/viewer_model.h"

// Creates the panel from its template "DLG_CTRL", as a child of `parent`,
// with the dialog's face replaced by an installed one where the system lacks it.
HWND CreateControlPanel(HWND parent);

INT_PTR CALLBACK ControlPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Sets cutPosition half a band into the band of the level, of the current
// cut family's levels, and moves the slider there.
void SetCutFromLevel(int32_t level);

// Sets the level spin's range and position and the level text from cutPosition.
void SyncLevelControls();

// Stores a colour in a slot and shows it: the slot's hex text, a new brush of
// the colour and the slot's swatches repainted with it.
void SetPickedColour(int slot, Rgb colour);

// Checks the pick target button of `slot`, and no other.
void CheckPickTargetButton(int slot);

// The swatches' brushes (pickedBrushes), one solid brush of each slot's
// colour: made at start-up, before the panel that paints with them; each
// made anew by SetPickedColour; deleted at shutdown, slot 0 to 3.
void CreateSwatchBrushes();
void DeleteSwatchBrushes();
