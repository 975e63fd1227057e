// What a file under one of the save's temporary names holds: a whole saved
// text, the start of one cut off while it was written, or somebody else's.
// Platform-free, so that it is tested natively.
#pragma once

#include <string_view>

// What a file under one of the save's temporary names holds. A whole text
// holds the lines of the places of SettingsLinePlaceCount in their order, each
// exactly as a save writes it and ending with CR LF: every key of every save,
// and of the optional lines (M5, the H lines from H0 on) any that a save may
// write; never more than LongestSavedText bytes.
enum class LeftoverText {
    whole,     // a whole text as a save writes it
    cutShort,  // the start of such a text, cut off while it was written (nothing at all included)
    foreign,   // anything else: no file of the save's own
};
LeftoverText ClassifyLeftoverText(std::string_view bytes);
