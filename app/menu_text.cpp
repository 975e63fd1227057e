/*
 * Assembles a menu item's text from its label, access letter, dots and shortcut, in that order.
 */
#include "app/menu_text.h"

namespace {

char16_t UpperAscii(char16_t c) {
    // Folds only a to z, so other characters match just themselves.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string WithLetter(const MenuLabel& label, UiLanguage language) {
    const std::u16string after = std::u16string(u"(&") + label.letter + u")";
    if (language == UiLanguage::japanese) return label.japanese + after;
    std::u16string text = label.english;
    for (size_t i = 0; i < text.size(); ++i) {
        if (UpperAscii(text[i]) == UpperAscii(label.letter)) return text.insert(i, u"&");
    }
    return text + u" " + after;
}

}  // namespace

std::u16string MenuItemText(const MenuLabel& label, UiLanguage language) {
    std::u16string text = WithLetter(label, language);
    if (label.asksMore) text += u"...";
    // A tab in a menu item's text starts the right-hand column, so the shortcut must come last.
    if (label.shortcut) text += std::u16string(u"\t") + label.shortcut;
    return text;
}
