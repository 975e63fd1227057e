/*
 * Writes the four picked colours as clipboard text and reads pasted text back into slots, both by
 * way of one table of slots and labels. A paste is tried as a single colour first and then as a
 * palette, where one bad line empties the whole result. The texts for a refused paste and for the
 * copy menus are built here too. No state is kept between calls.
 */
#include "app/picked_colours_text.h"

namespace {

// The slots in the order of the list; each is written with its label and read
// back by it or by the same label with an ASCII digit.
struct ListedSlot {
    int8_t slot;
    const char16_t* asciiLabel;
};

constexpr ListedSlot listedSlots[] = {
    {firstColourSlot, u"\u82721"},      // 色1
    {firstColourSlot + 1, u"\u82722"},  // 色2
    {firstColourSlot + 2, u"\u82723"},  // 色3
    {backgroundSlot, nullptr},
};

bool IsWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
}

// The result is a view into the caller's text, which must outlive it; a text of white space alone
// gives an empty view.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The slot a palette label names, or -1.
int LabelSlot(std::u16string_view label) {
    for (const ListedSlot& listed : listedSlots) {
        if (label == slotLabels[listed.slot] || (listed.asciiLabel && label == listed.asciiLabel)) return listed.slot;
    }
    return -1;
}

PastedColours ReadPalette(std::u16string_view text) {
    PastedColours colours;
    while (!text.empty()) {
        const size_t end = text.find(u'\n');
        const std::u16string_view line = Trimmed(text.substr(0, end));
        // Without a further LF, the line above took all that was left, and the empty view ends the
        // loop. The CR of a CR LF has gone with the trimming.
        text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
        if (line.empty()) continue;

        size_t gap = 0;
        while (gap < line.size() && !IsWhiteSpace(line[gap])) ++gap;
        // The label ends at the first white space, while the colour after it may hold spaces, as
        // "rgb(1, 2, 3)" does. A line with no gap has no colour.
        if (gap == line.size()) return {};
        const int slot = LabelSlot(line.substr(0, gap));
        const std::optional<Rgb> colour = ReadColourNotation(Trimmed(line.substr(gap)));
        // The slot is tested first, so that -1 never indexes the array. Both spellings of a label
        // lead to the same slot, so using one of each counts as naming it twice.
        if (slot < 0 || !colour || colours[slot]) return {};
        colours[slot] = colour;
    }
    return colours;
}

}  // namespace

std::u16string PickedColoursText(const Rgb pickedColors[pickSlotCount]) {
    std::u16string text;
    for (const ListedSlot& listed : listedSlots) {
        const Rgb colour = pickedColors[listed.slot];
        text += slotLabels[listed.slot];
        text += u'\t';
        text += ColourInNotation(colour, Notation::hashHex);
        text += u"\r\n";
    }
    return text;
}

size_t PastedLength(std::u16string_view text) {
    size_t length = text.size();
    // Written as i + 1 < size, since size - 1 would wrap round for an empty text. "a\r\nb" has
    // four units and counts as 3.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n') --length;
    }
    return length;
}

int TakingSlot(int interactionMode) {
    return IsPickMode(interactionMode) ? interactionMode : firstColourSlot;
}

PastedColours ReadPastedColours(std::u16string_view text, int interactionMode) {
    if (PastedLength(text) > pastedTextLimit) return {};
    if (const std::optional<Rgb> alone = ReadColourNotation(Trimmed(text))) {
        PastedColours colours;
        colours[TakingSlot(interactionMode)] = alone;
        return colours;
    }
    return ReadPalette(text);
}

std::u16string RefusedPasteText(std::u16string_view text) {
    std::u16string shown = u"\u8272\u3068\u3057\u3066\u8aad\u3081\u307e\u305b\u3093";  // 色として読めません
    const std::u16string_view start = Trimmed(text);
    if (start.empty()) return shown;
    shown += u"\r\n\u300c";  // 「
    size_t i = 0;
    for (size_t taken = 0; i < start.size() && taken < refusedTextShown; ++i, ++taken) {
        const char16_t c = start[i];
        // A surrogate pair is one character and stays whole.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < start.size()) {
            // The pair counts once towards the limit: the ++i here steps to its second half, and
            // the loop's own ++i goes past it.
            shown += c;
            shown += start[++i];
            continue;
        }
        shown += c < u' ' || c == 0x7F || IsWhiteSpace(c) ? u' ' : c;
    }
    // The text was trimmed first, so white space after the last character shown brings no "...".
    if (i < start.size()) shown += u"...";
    shown += u"\u300d";  // 」
    return shown;
}

std::u16string CopyAsItemText(Rgb colour, Notation notation, bool copiedInLast) {
    std::u16string text = u"&";
    text += static_cast<char16_t>(u'0' + NumberOf(notation));
    text += u"  ";
    text += ColourInNotation(colour, notation);
    if (copiedInLast) text += u"\tCtrl+Shift+C";
    return text;
}
