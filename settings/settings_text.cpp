#include "settings/settings_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

void AppendFormatted(std::string& text, const char* format, int a, int b = 0, int c = 0, int d = 0, int e = 0) {
    char line[64];
    int n = std::snprintf(line, sizeof line, format, a, b, c, d, e);
    if (n > 0) text.append(line, static_cast<size_t>(n));
}

// One line with its line end removed; characters past its end read as NUL.
struct Line {
    const char* text;
    size_t length;

    char At(size_t column) const { return column < length ? text[column] : '\0'; }
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// White space as the C locale knows it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal number in columns [begin, end) of the line, the end clamped to
// the line's end: white space skipped, an optional sign, then digits up to the
// first non-digit; no digits read as 0. The value is accumulated modulo 2^64,
// so however many digits there are, its low 64 bits (and thus the low bits
// that any field keeps) are exactly those of the number written.
uint64_t ReadNumber(const Line& line, size_t begin, size_t end) {
    if (end > line.length) end = line.length;
    size_t i = begin;
    while (i < end && IsSpace(line.text[i])) ++i;
    bool negative = false;
    if (i < end && (line.text[i] == '+' || line.text[i] == '-')) {
        negative = line.text[i] == '-';
        ++i;
    }
    uint64_t value = 0;
    for (; i < end && IsDigit(line.text[i]); ++i) {
        value = value * 10u + static_cast<uint64_t>(line.text[i] - '0');
    }
    return negative ? 0u - value : value;
}

// A key's values start in column 3. Where there are several, each but the
// last takes three columns and the separator after them; the last runs to the
// end of the line.
constexpr size_t valueColumn = 3;
constexpr size_t channelWidth = 3;

// Appends the line of the recent colour at `place` of the list, with its "\n".
void AppendRecentLine(std::string& text, size_t place, Rgb colour) {
    AppendFormatted(text, "%c%c=%3d,%3d,%3d\n", recentColourKind, static_cast<int>('0' + place), colour.r, colour.g,
                    colour.b);
}

// The digit of the key that a line addresses: in a "T" or "C" line column 1
// is a slot, read as a number on its own, so any other character there means
// slot 0; in an "M" line it is the key's digit itself.
char KeyDigit(const Line& line) {
    const char c = line.At(1);
    return line.At(0) == 'M' || IsDigit(c) ? c : '0';
}

// The colour of an "H" line written exactly as a save writes it, its
// channels each 0..255; false for any other line.
bool ReadRecentLine(const Line& line, Rgb& colour) {
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const size_t begin = valueColumn + static_cast<size_t>(i) * (channelWidth + 1);
        const size_t end = i < 2 ? begin + channelWidth : line.length;
        const uint64_t value = ReadNumber(line, begin, end);
        if (value > 255) return false;  // a negative value too, as read modulo 2^64
        channels[i] = static_cast<uint8_t>(value);
    }
    colour = {channels[0], channels[1], channels[2]};
    std::string written;
    AppendRecentLine(written, static_cast<size_t>(line.At(1) - '0'), colour);
    written.pop_back();
    return std::string_view(line.text, line.length) == written;
}

// An "H" line: a settings line when it begins with its own name and "=", a
// good one going into `recent`.
bool ApplyRecentLine(const Line& line, RecentLines* recent) {
    if (!IsDigit(line.At(1)) || line.At(2) != '=') return false;
    const size_t place = static_cast<size_t>(line.At(1) - '0');
    Rgb colour;
    if (recent && !recent->taken[place] && ReadRecentLine(line, colour)) {
        recent->taken[place] = true;
        recent->colours[place] = colour;
    }
    return true;
}

bool ApplyLine(ViewerModel& m, const Line& line, RecentLines* recent) {
    const char kind = line.At(0);
    if (kind == recentColourKind) return ApplyRecentLine(line, recent);
    const char digit = KeyDigit(line);
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        if (key.name[0] != kind || key.name[1] != digit) continue;
        const int count = key.field.valueCount;
        for (int i = 0; i < count; ++i) {
            const size_t begin = valueColumn + static_cast<size_t>(i) * (channelWidth + 1);
            const size_t end = i + 1 < count ? begin + channelWidth : line.length;
            key.field.store(m, i, ReadNumber(line, begin, end));
        }
        // A settings line as the program writes it: the key's own name and "=".
        return line.At(1) == key.name[1] && line.At(2) == '=';
    }
    return false;
}

// Whether a value of the key, read into m, passes the key's check.
bool PassesCheck(const SettingsKey& key, const ViewerModel& m, int32_t value) {
    switch (key.check) {
        case SettingsCheck::none:
            return true;
        case SettingsCheck::toDefault:
        case SettingsCheck::toEarlier:
            return value >= key.low && value <= key.high;
        case SettingsCheck::toEarlierOffered:
            return IsOfferedGranularity(value);
        case SettingsCheck::wholeOrientation:
            return IsCubeSymmetry(m.orientation);
    }
    return true;
}

// Appends the key's line as the program writes it, with its "\n".
void AppendKeyLine(std::string& text, const SettingsKey& key, const ViewerModel& m) {
    text += key.name;
    text += '=';
    const int count = key.field.valueCount;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        AppendFormatted(text, count > 1 ? "%3d" : "%d", key.field.get(m, i));
    }
    text += '\n';
}

// The position in settingsKeys of the key whose name `line` begins with,
// followed by "="; settingsKeyCount if none.
size_t KeyOfLine(std::string_view line) {
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const std::string_view name = settingsKeys[k].name;
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == '=') return k;
    }
    return settingsKeyCount;
}

}  // namespace

bool WritesKey(size_t k, const ViewerModel& m) {
    if (k < settingsKeysInEverySave) return true;
    const SettingsKey& key = settingsKeys[k];
    for (int i = 0; i < key.field.valueCount; ++i) {
        if (key.field.get(m, i) != key.defaults[i]) return true;
    }
    return false;
}

std::string FormatSettingsText(const ViewerModel& m) {
    std::string text;
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        if (WritesKey(k, m)) AppendKeyLine(text, settingsKeys[k], m);
    }
    for (size_t i = 0; i < m.recentColours.count && i < recentColourCapacity; ++i)
        AppendRecentLine(text, i, m.recentColours.colours[i]);
    return text;
}

bool ApplySettingsLine(ViewerModel& m, const char* piece, size_t length, RecentLines* recent) {
    if (length <= 1) return false;
    if (piece[length - 1] == '\n') --length;
    // A CR before the LF, or one that ended a piece cut off just before its LF.
    if (length > 0 && piece[length - 1] == '\r') --length;
    return ApplyLine(m, Line{piece, length}, recent);
}

void TakeRecentLines(ViewerModel& m, const RecentLines& recent) {
    if (!recent.taken[0]) {
        // Any good line but H0 lies after a gap: the list stays as it was.
        return;
    }
    RecentColours list;
    for (size_t place = 0; place < recentColourCapacity && recent.taken[place]; ++place) {
        bool known = false;
        for (size_t i = 0; i < list.count; ++i) known = known || SameRgb(list.colours[i], recent.colours[place]);
        if (!known) list.colours[list.count++] = recent.colours[place];
    }
    m.recentColours = list;
}

void FinishSettings(ViewerModel& m, const ViewerModel& before) {
    // Every check looks at the values as read, so that the fallback of one
    // orientation entry cannot make the others pass.
    const ViewerModel read = m;
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        for (int i = 0; i < key.field.valueCount; ++i) {
            if (PassesCheck(key, read, key.field.get(read, i))) continue;
            const int32_t earlier = key.field.get(before, i);
            const bool keepsEarlier =
                (key.check == SettingsCheck::toEarlier || key.check == SettingsCheck::toEarlierOffered) &&
                PassesCheck(key, before, earlier);
            const int32_t value = keepsEarlier ? earlier : key.defaults[i];
            key.field.store(m, i, static_cast<uint64_t>(static_cast<int64_t>(value)));
        }
    }
}

// The first file format's keys end with brightnessCorrection's.
extern const size_t settingsKeysInEverySave = KeyOfLine("M4=") + 1;

size_t SettingsLinePlaceCount() {
    return settingsKeyCount + recentColourCapacity;
}

std::string SettingsLineName(size_t place) {
    if (place < settingsKeyCount) return settingsKeys[place].name;
    return {recentColourKind, static_cast<char>('0' + (place - settingsKeyCount))};
}

size_t PlaceOfSettingsLine(std::string_view line) {
    const size_t k = KeyOfLine(line);
    if (k < settingsKeyCount) return k;
    if (line.size() > 2 && line[0] == recentColourKind && IsDigit(line[1]) && line[2] == '=')
        return settingsKeyCount + static_cast<size_t>(line[1] - '0');
    return SettingsLinePlaceCount();
}

bool IsOptionalPlace(size_t place) {
    return place >= settingsKeysInEverySave;
}

bool FollowsThePlaceBefore(size_t place) {
    return place > settingsKeyCount;
}

bool IsLineAsWritten(size_t place, std::string_view line) {
    const Line read{line.data(), line.size()};
    if (place >= settingsKeyCount) {
        Rgb colour;
        return PlaceOfSettingsLine(line) == place && ReadRecentLine(read, colour);
    }
    if (KeyOfLine(line) != place) return false;
    ViewerModel scratch = {};
    ApplyLine(scratch, read, nullptr);
    std::string written;
    AppendKeyLine(written, settingsKeys[place], scratch);
    written.pop_back();
    return written == line;
}

size_t LongestSavedText() {
    // Each field stores the low bits of a number: one of these is its widest
    // value, the least of a signed width or the greatest of a byte.
    static constexpr uint64_t widest[] = {0x80, 0xFF, 0x8000, 0x80000000};
    size_t length = 0;
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        size_t longest = 0;
        for (uint64_t number : widest) {
            ViewerModel m = {};
            for (int i = 0; i < key.field.valueCount; ++i) key.field.store(m, i, number);
            std::string line;
            AppendKeyLine(line, key, m);
            longest = std::max(longest, line.size());
        }
        length += longest + 1;  // and the CR before the LF
    }
    std::string line;
    AppendRecentLine(line, 0, {255, 255, 255});
    return length + recentColourCapacity * (line.size() + 1);
}

std::string PaddedToLength(std::string bytes, uint64_t oldLength) {
    if (oldLength > bytes.size()) bytes.append(static_cast<size_t>(oldLength - bytes.size()), '\n');
    return bytes;
}

std::string WithCrLfLineEnds(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}
