// The text that copying the picked colours puts on the clipboard.
#pragma once

#include <string>

#include "common/viewer_model.h"

// The four picked colours in the order the panel lists them (colours 1, 2, 3,
// then the background), one line each: the panel's label, a tab, the colour
// as #RRGGBB in upper case, CR LF. UTF-16, as the clipboard's Unicode text.
std::u16string PickedColorsText(const Rgb pickedColors[pickSlotCount]);
