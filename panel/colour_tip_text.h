// What the tooltip over a slot's swatch and hex text says. Platform-free.
#pragma once

#include <string>

#include "common/ui_language.h"
#include "common/viewer_model.h"

// The slot's label, its colour in every notation, the nearest CSS named
// colour with its ΔE in Oklab, and for colours 1 to 3 the WCAG contrast ratio
// against the background with its verdicts. Lines end with CR LF.
std::u16string ColourTipText(int slot, const Rgb pickedColors[pickSlotCount],
                             UiLanguage language = UiLanguage::japanese);
