/*
 * Builds the labels of the recent colours' menu items, with an access key for each place in the
 * list, and the text for an empty list.
 */
#include "app/recent_colour_items.h"

#include "common/colour_notations.h"

// The remainder turns the tenth place into 0: index 9 gives (9 + 1) % 10.
char16_t RecentColourAccessKey(size_t index) {
    return static_cast<char16_t>(u'0' + (index + 1) % 10);
}

std::u16string RecentColourItemText(size_t index, Rgb colour) {
    std::u16string text = u"&";
    text += RecentColourAccessKey(index);
    text += u' ';
    text += ColourInNotation(colour, Notation::hashHex);
    text += u'\t';
    for (const char* c = NearestCssName(colour).named->name; *c; ++c) text += static_cast<char16_t>(*c);
    return text;
}

const char16_t* NoRecentColourText(UiLanguage language) {
    return language == UiLanguage::english ? u"(none)" : u"(\u306a\u3057)";
}
