/*
 * Builds the multi-line text describing one slot's colour. It gives the slot's label, the colour
 * in each notation, the nearest CSS name with its distance and, for slots other than the
 * background, the contrast with the background and its pass marks. CR LF separates the lines, and
 * none follows the last.
 */
#include "panel/colour_tip_text.h"

#include "common/colour_notations.h"

namespace {

// ○ for a verdict that passes, × for one that fails.
const char16_t* Mark(bool passes) {
    return passes ? u"\u25cb" : u"\u00d7";
}

}  // namespace

std::u16string ColourTipText(int slot, const Rgb pickedColors[pickSlotCount], UiLanguage language) {
    const bool english = language == UiLanguage::english;
    const Rgb colour = pickedColors[slot];
    std::u16string text = SlotLabel(slot, language);
    text += u"\r\n";
    // Notations are numbered from 1, so the loop includes notationCount.
    for (int n = 1; n <= notationCount; ++n) {
        text += ColourInNotation(colour, NotationOfNumber(n));
        text += u"\r\n";
    }
    // 近い色名: name (ΔE 0.0000)
    const NearestName nearest = NearestCssName(colour);
    text += english ? u"Nearest name: " : u"\u8fd1\u3044\u8272\u540d: ";
    // CSS names are plain ASCII, so widening each char is enough.
    for (const char* c = nearest.named->name; *c; ++c) text += static_cast<char16_t>(*c);
    text += u" (\u0394E ";
    text += FixedDecimals(nearest.distance, 4);
    text += u')';
    // The background against itself would only give a ratio of 1.
    if (slot != backgroundSlot) {
        const double ratio = ContrastRatio(colour, pickedColors[backgroundSlot]);
        // The verdicts are taken from the ratio itself, not from its formatted text.
        const ContrastVerdicts verdicts = VerdictsFor(ratio);
        // 背景とのコントラスト比 4.47:1
        text += english ? u"\r\nContrast with the background "
                        : u"\r\n\u80cc\u666f\u3068\u306e\u30b3\u30f3\u30c8\u30e9\u30b9\u30c8\u6bd4 ";
        text += ContrastRatioText(ratio);
        // 通常の文字 AA ○ AAA × / 大きな文字 AA ○
        text += english ? u":1\r\nNormal text AA " : u":1\r\n\u901a\u5e38\u306e\u6587\u5b57 AA ";
        text += Mark(verdicts.aaNormal);
        text += u"  AAA ";
        text += Mark(verdicts.aaaNormal);
        text += english ? u"  /  Large text AA " : u"  /  \u5927\u304d\u306a\u6587\u5b57 AA ";
        text += Mark(verdicts.aaLarge);
    }
    return text;
}
