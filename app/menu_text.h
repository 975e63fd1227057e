// The text of a menu item of the program's own, made from its parts: the
// label in each language, the access letter, the dots of an item that asks
// for more, and the shortcut. Platform-free.
#pragma once

#include <string>

#include "common/ui_language.h"

struct MenuLabel {
    const char16_t* japanese;  // 色をコピー
    const char16_t* english;   // Copy colours
    char16_t letter;           // O, the same in both languages
    const char16_t* shortcut;  // Ctrl+C, or nullptr for none
    bool asksMore;             // "..." after the label: the item opens a dialog
};

// The Japanese form puts the letter after the label, "色をコピー(&O)\tCtrl+C";
// the English form marks the first occurrence of the letter in the label,
// "C&opy colours\tCtrl+C", or adds it after the label where it has none,
// "Redo (&Y)\tCtrl+Y".
std::u16string MenuItemText(const MenuLabel& label, UiLanguage language);
