// Picking a colour off the canvas into the current pick target.
#pragma once

#include <windows.h>

#include "common/viewer_model.h"

void PickColor(HWND window, int x, int y);

// Stores a colour in a slot and shows it as a pick does: the slot's hex text,
// a new brush of the colour and the slot's swatches repainted with it.
void SetPickedColour(int slot, Rgb colour);
