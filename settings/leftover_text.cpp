#include "settings/leftover_text.h"

#include <algorithm>
#include <string>

#include "settings/settings_text.h"

namespace {

// Whether a saved text may hold the line at `place` right after the one at
// `last` (SettingsLinePlaceCount() before its first line): the places between
// them optional, and an H line other than H0 right after the one before it.
bool MayFollow(size_t last, size_t place) {
    const size_t first = last == SettingsLinePlaceCount() ? 0 : last + 1;
    if (place < first || place >= SettingsLinePlaceCount()) return false;
    if (FollowsThePlaceBefore(place) && place != first) return false;
    for (size_t skipped = first; skipped < place; ++skipped)
        if (!IsOptionalPlace(skipped)) return false;
    return true;
}

// Whether `start`, a line cut off while it was written, may be the start of
// the line of a place that may follow `last`.
bool MayBeTheStartOfANextLine(size_t last, std::string_view start) {
    for (size_t place = 0; place < SettingsLinePlaceCount(); ++place) {
        if (!MayFollow(last, place)) continue;
        const std::string head = SettingsLineName(place) + '=';
        const std::string_view name = start.substr(0, std::min(start.size(), head.size()));
        // The values so far, and the CR of a line end cut off before its LF.
        std::string_view values = start.substr(name.size());
        if (!values.empty() && values.back() == '\r') values.remove_suffix(1);
        if (head.compare(0, name.size(), name) == 0 &&
            values.find_first_not_of("0123456789-, ") == std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace

LeftoverText ClassifyLeftoverText(std::string_view bytes) {
    // No save writes more, however many of the optional lines it holds.
    if (bytes.size() > LongestSavedText()) return LeftoverText::foreign;
    // A save writes the lines of its places in order, each exactly as the
    // program writes it for its values; lacking only optional ones.
    const size_t none = SettingsLinePlaceCount();
    size_t last = none;
    for (size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
        const std::string_view line = bytes.substr(0, end);
        const size_t place = PlaceOfSettingsLine(line);
        if (!MayFollow(last, place) || !IsLineAsWritten(place, line)) return LeftoverText::foreign;
        last = place;
        bytes.remove_prefix(end + 2);
    }
    if (bytes.empty()) {
        // Whole when every place after the last line may be left out.
        const size_t first = last == none ? 0 : last + 1;
        for (size_t place = first; place < none; ++place)
            if (!IsOptionalPlace(place)) return LeftoverText::cutShort;
        return LeftoverText::whole;
    }
    return MayBeTheStartOfANextLine(last, bytes) ? LeftoverText::cutShort : LeftoverText::foreign;
}
