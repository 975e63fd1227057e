// The language of the program's own texts: the labels, the menus, the
// tooltips and the accessible names. Japanese wherever a face can draw it;
// English only where the panel's face has no glyph for some character of the
// Japanese labels, which would show as a row of boxes. The settings file and
// the copied text keep the Japanese labels in either language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class UiLanguage : int8_t {
    japanese,  // the program's own language, whenever a face can draw it
    english,   // only where no installed face draws the Japanese labels
};

// Japanese when `faceDraws` answers true for every character of the panel's
// Japanese labels, English otherwise.
UiLanguage ChooseUiLanguage(const std::function<bool(char16_t)>& faceDraws);

// Every character of the panel's Japanese labels, each once.
std::u16string JapaneseLabelCharacters();

// The English text of a panel label, found by its Japanese text as the
// template has it; nullptr for a text that stays as it is ("CLEAR").
const char16_t* EnglishPanelLabel(std::u16string_view japanese);

// A slot's label as the pick target button shows it: 背景 and 色１ to 色３, or
// "Background" and "Colour 1" to "Colour 3".
const char16_t* SlotLabel(int slot, UiLanguage language);

// A text given in both languages.
struct Bilingual {
    const char16_t* japanese;
    const char16_t* english;
    const char16_t* In(UiLanguage language) const { return language == UiLanguage::english ? english : japanese; }
};
