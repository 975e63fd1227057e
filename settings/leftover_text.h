// What a file under one of the save's temporary names holds: a whole saved
// text, the start of one cut off while it was written, or somebody else's.
// Platform-free, so that it is tested natively.
#pragma once

#include <string_view>

// What a file under one of the save's temporary names holds.
enum class LeftoverText {
    whole,     // a whole text as a save writes it: the keys' lines in the table's order, each ending with CR LF
    cutShort,  // the start of such a text, cut off while it was written (nothing at all included)
    foreign,   // anything else: no file of the save's own
};
LeftoverText ClassifyLeftoverText(std::string_view bytes);
