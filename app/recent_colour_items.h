// The texts of the recent colours' submenu. Platform-free.
#pragma once

#include <cstddef>
#include <string>

#include "common/rgb.h"
#include "common/ui_language.h"

// The access key of item `index`: 1 to 9 for the first nine, 0 for the tenth.
char16_t RecentColourAccessKey(size_t index);

// An item's text: its access key, the colour as #RRGGBB and, after a tab, the
// nearest CSS name, "&1 #FA0A5A\tcrimson". The swatch is drawn beside it.
std::u16string RecentColourItemText(size_t index, Rgb colour);

// The one item of the submenu while the list is empty, greyed: "(なし)", or
// "(none)" where the program speaks English.
const char16_t* NoRecentColourText(UiLanguage language);
