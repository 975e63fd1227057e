#include "common/accessible_texts.h"

#include <cstdio>
#include <string_view>

#include "common/colour_notations.h"
#include "common/control_ids.h"

namespace {

// A text in the wide characters of the accessibility interface.
std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring SlotLabel(int slot) {
    return Wide(slotLabels[slot]);
}

// The controls named by what they are rather than by their own text.
struct FixedName {
    int id;
    const wchar_t* name;
};
constexpr FixedName fixedNames[] = {
    {IDC_GRANULARITY_BOX, L"粒度"},
    {IDC_CUT_SLIDER, L"カットの位置"},
    {IDC_LEVEL_TEXT, L"カットの段"},
    {IDC_LEVEL_SPIN, L"カットの段の増減"},
    {IDC_CLEAR_BUTTON, L"CLEAR（カットを閉じる）"},
};

}  // namespace

std::wstring HashColourText(Rgb colour) {
    return Wide(ColourInNotation(colour, Notation::hashHex));
}

std::wstring CanvasAccessibleName() {
    return L"RGB 色立方体";
}

std::wstring CanvasAccessibleValue(int interactionMode, Rgb dotColour) {
    if (!IsPickMode(interactionMode)) return L"回転 ／ 反転";
    char decimal[48];
    std::snprintf(decimal, sizeof decimal, "R %d, G %d, B %d", dotColour.r, dotColour.g, dotColour.b);
    std::wstring value = HashColourText(dotColour) + L"（";
    for (const char* c = decimal; *c; ++c) value += static_cast<wchar_t>(*c);
    return value + L"）";
}

std::wstring PanelControlAccessibleName(int id, const Rgb pickedColors[pickSlotCount]) {
    for (const FixedName& fixed : fixedNames) {
        if (fixed.id == id) return fixed.name;
    }
    const int slot = SlotShownBy(id);
    if (slot < 0) return std::wstring();
    if (id == HexTextId(slot)) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(pickedColors[slot], text);
        return SlotLabel(slot) + L" " + text;
    }
    return SlotLabel(slot) + L"の色見本 " + HashColourText(pickedColors[slot]);
}

std::wstring CutGroupAccessibleName() {
    return L"カット";
}
