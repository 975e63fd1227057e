#include "common/accessible_texts.h"

#include <cstdio>

#include "common/control_ids.h"

namespace {

// The slots' labels as the pick target buttons show them.
constexpr const wchar_t* slotLabels[pickSlotCount] = {L"背景", L"色１", L"色２", L"色３"};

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

// The slot whose hex text or swatch `id` is, or -1.
int SlotOfHexText(int id) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (HexTextId(slot) == id) return slot;
    }
    return -1;
}

int SlotOfSwatch(int id) {
    if (id >= IDC_SWATCH_FRAME_TOP && id <= IDC_SWATCH_FRAME_BOTTOM) return backgroundSlot;
    for (int slot = firstColourSlot; slot < pickSlotCount; ++slot) {
        if (ColourSwatchId(slot) == id) return slot;
    }
    return -1;
}

}  // namespace

std::wstring HashColourText(Rgb colour) {
    wchar_t text[hexColourTextSize];
    FormatHexColourText(colour, text);  // "FA 0A 5A"
    return std::wstring(L"#") + text[0] + text[1] + text[3] + text[4] + text[6] + text[7];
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

std::wstring CanvasAccessibleDescription() {
    return L"色を取るとき: 矢印キーで点を移動、Home で中心の点、Enter または Space で色を取る、"
           L"Shift+Enter で次の色へ。回転 ／ 反転のとき: ← → ↑ ↓ PageUp PageDown で回す、"
           L"Shift で逆に回す、Space で反転。F6 でパネルとの間を移動。";
}

std::wstring PanelControlAccessibleName(int id, const Rgb pickedColors[pickSlotCount]) {
    for (const FixedName& fixed : fixedNames) {
        if (fixed.id == id) return fixed.name;
    }
    const int hexSlot = SlotOfHexText(id);
    if (hexSlot >= 0) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(pickedColors[hexSlot], text);
        return std::wstring(slotLabels[hexSlot]) + L" " + text;
    }
    const int swatchSlot = SlotOfSwatch(id);
    if (swatchSlot >= 0) {
        return std::wstring(slotLabels[swatchSlot]) + L"の色見本 " + HashColourText(pickedColors[swatchSlot]);
    }
    return std::wstring();
}

std::wstring CutGroupAccessibleName() {
    return L"カット";
}
