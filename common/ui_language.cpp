/*
 * Chooses between Japanese and English texts and looks both up. One table of label pairs serves
 * two ends: its Japanese column supplies the characters that the caller's glyph test must pass,
 * and its rows translate a panel label. Slot names come from separate arrays indexed by slot.
 */
#include "common/ui_language.h"

#include "common/viewer_model.h"

namespace {

// The panel's labels as the template writes them, and in English.
constexpr Bilingual panelLabels[] = {
    {u"\u7c92\u5ea6 \uff1a", u"Granularity"},                 // 粒度 ：
    {u"\u8272\uff11", u"Colour 1"},                           // 色１
    {u"\u8272\uff12", u"Colour 2"},                           // 色２
    {u"\u8272\uff13", u"Colour 3"},                           // 色３
    {u"\u80cc\u666f", u"Background"},                         // 背景
    {u"\u56de\u8ee2 \uff0f \u53cd\u8ee2", u"Rotate / Flip"},  // 回転 ／ 反転
    {u"\u6c34\u5e73\u30ab\u30c3\u30c8", u"Horizontal cut"},   // 水平カット
    {u"\u5782\u76f4\u30ab\u30c3\u30c8", u"Vertical cut"},     // 垂直カット
    {u"\u9802\u70b9\u30ab\u30c3\u30c8", u"Vertex cut"},       // 頂点カット
    {u"\u8f1d\u5ea6\u88dc\u6b63", u"Brightness"},             // 輝度補正
};

// In slot order, background first, to line up with slotLabels.
constexpr const char16_t* englishSlotLabels[pickSlotCount] = {u"Background", u"Colour 1", u"Colour 2", u"Colour 3"};

}  // namespace

std::u16string JapaneseLabelCharacters() {
    std::u16string characters;
    for (const Bilingual& label : panelLabels) {
        for (const char16_t* c = label.japanese; *c; ++c) {
            if (characters.find(*c) == std::u16string::npos) characters += *c;
        }
    }
    return characters;
}

UiLanguage ChooseUiLanguage(const std::function<bool(char16_t)>& faceDraws) {
    for (char16_t c : JapaneseLabelCharacters()) {
        // The first missing glyph settles the answer, so later characters are not asked about.
        if (!faceDraws(c)) return UiLanguage::english;
    }
    return UiLanguage::japanese;
}

const char16_t* EnglishPanelLabel(std::u16string_view japanese) {
    for (const Bilingual& label : panelLabels) {
        // The match is exact, down to the full-width signs and the blanks inside a label.
        if (japanese == label.japanese) return label.english;
    }
    return nullptr;
}

const char16_t* SlotLabel(int slot, UiLanguage language) {
    // The index is not checked: slot must be in 0..3.
    return language == UiLanguage::english ? englishSlotLabels[slot] : slotLabels[slot];
}
