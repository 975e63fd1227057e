/*
 * Builds the texts a screen reader gets, each in the language passed in. Colours go through the
 * notation writer and are widened to wide strings, and the longer texts are assembled from the
 * shorter ones. Nothing is stored here, so a caller has to ask again once a colour, mode or
 * language changes.
 */
#include "common/accessible_texts.h"

#include <cstdio>
#include <string_view>

#include "common/colour_notations.h"
#include "common/control_ids.h"

namespace {

// A text in the wide characters of the accessibility interface.
std::wstring Wide(std::u16string_view text) {
    // Copies unit by unit; wchar_t is 16 bits on Windows, so surrogate pairs survive unchanged.
    return std::wstring(text.begin(), text.end());
}

std::wstring Label(int slot, UiLanguage language) {
    return Wide(SlotLabel(slot, language));
}

std::wstring In(UiLanguage language, const wchar_t* japanese, const wchar_t* english) {
    // Any language other than English falls back to Japanese.
    return language == UiLanguage::english ? english : japanese;
}

// The controls named by what they are rather than by their own text.
struct FixedName {
    int id;
    const wchar_t* japanese;
    const wchar_t* english;
};
constexpr FixedName fixedNames[] = {
    {IDC_GRANULARITY_BOX, L"粒度", L"Granularity"},
    {IDC_CUT_SLIDER, L"カットの位置", L"Cut position"},
    {IDC_LEVEL_TEXT, L"カットの段", L"Cut level"},
    {IDC_LEVEL_SPIN, L"カットの段の増減", L"Cut level up and down"},
    {IDC_CLEAR_BUTTON, L"CLEAR（カットを閉じる）", L"CLEAR (close the cut)"},
};

}  // namespace

std::wstring HashColourText(Rgb colour) {
    return Wide(ColourInNotation(colour, Notation::hashHex));
}

std::wstring CanvasAccessibleName(UiLanguage language) {
    return In(language, L"RGB 色立方体", L"RGB colour cube");
}

std::wstring CanvasAccessibleValue(int interactionMode, Rgb dotColour, UiLanguage language) {
    if (!IsPickMode(interactionMode)) return In(language, L"回転 ／ 反転", L"Rotate / Flip");
    // The longest reading, "R 255, G 255, B 255", takes 19 characters and the terminator, well
    // within the buffer.
    char decimal[48];
    std::snprintf(decimal, sizeof decimal, "R %d, G %d, B %d", dotColour.r, dotColour.g, dotColour.b);
    std::wstring value = HashColourText(dotColour) + In(language, L"（", L" (");
    for (const char* c = decimal; *c; ++c) value += static_cast<wchar_t>(*c);
    return value + In(language, L"）", L")");
}

std::wstring PanelControlAccessibleName(int id, const Rgb pickedColors[pickSlotCount], UiLanguage language) {
    // Fixed names are looked up first, so only the remaining ids are tested for a slot.
    for (const FixedName& fixed : fixedNames) {
        if (fixed.id == id) return In(language, fixed.japanese, fixed.english);
    }
    const int slot = SlotShownBy(id);
    if (slot < 0) return std::wstring();
    // A slot's hex text reads as label and code; any other control showing that slot is named as
    // its swatch.
    if (id == HexTextId(slot)) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(pickedColors[slot], text);
        return Label(slot, language) + L" " + text;
    }
    return Label(slot, language) + In(language, L"の色見本 ", L" swatch ") + HashColourText(pickedColors[slot]);
}

std::wstring CutGroupAccessibleName(UiLanguage language) {
    return In(language, L"カット", L"Cut");
}

std::wstring CanvasLocalizedControlType(UiLanguage language) {
    return In(language, L"色立方体", L"colour cube");
}

std::wstring KeyboardDotLocalizedControlType(UiLanguage language) {
    return In(language, L"点", L"dot");
}

std::wstring ColourWithNearestName(Rgb colour) {
    std::wstring text = HashColourText(colour) + L" ";
    // The name is never null, since the table has entries, and its plain ASCII letters can be
    // widened one by one. Where names share a colour the earlier entry wins: #00FFFF reads "aqua",
    // not "cyan".
    for (const char* c = NearestCssName(colour).named->name; *c; ++c) text += static_cast<wchar_t>(*c);
    return text;
}

std::wstring SlotColourAnnouncement(int slot, Rgb colour, UiLanguage language) {
    return Label(slot, language) + In(language, L"に ", L" set to ") + ColourWithNearestName(colour);
}

std::wstring AnnouncementSeparator(UiLanguage language) {
    return In(language, L"、", L", ");
}
