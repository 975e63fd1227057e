// The language of the program's own texts: the labels, the menus, the
// tooltips and the accessible names.
#pragma once

#include <cstdint>

enum class UiLanguage : int8_t {
    japanese,  // the program's own language, whenever a face can draw it
    english,   // only where no installed face draws the Japanese labels
};
