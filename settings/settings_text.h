// The settings file's text: formatting the keys' lines, reading them back
// into the model, and deriving the file's path from the program's own path.
// Platform-free, so that the reader and writer are tested and fuzzed natively;
// the Win32 side only opens, reads, writes and replaces files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/viewer_model.h"

// Size of the line buffer: a line is read in pieces of at most 259 characters,
// the rest of a longer line coming as a piece of its own.
inline constexpr size_t settingsLineBufferSize = 260;

// How much of a settings file is read at most; what follows is ignored. No
// settings file comes near it, and a file that never ends cannot stall start-up.
inline constexpr size_t settingsReadLimit = size_t{1} << 20;

// Where a key's values live in the model: the three channels of a picked
// colour for a "C" key, one number for every other key.
struct SettingsField {
    int valueCount;
    int32_t (*get)(const ViewerModel& m, int value);
    // Stores a number read from the file in the field's width, keeping its low bits.
    void (*store)(ViewerModel& m, int value, uint64_t number);
};

// What reading makes of a value that the viewer state cannot hold.
enum class SettingsCheck {
    none,              // every value of the field's width is kept: low..high is the width
    toDefault,         // outside low..high: the default
    toEarlier,         // outside low..high: the value from before reading, else the default
    toEarlierOffered,  // no offered granularity (low..high the least to the greatest): likewise
    wholeOrientation,  // no symmetry of the cube: the identity, every entry its default
};

// One line of the file. Column 0 holds the kind letter and column 1 the digit
// of name; the values follow "=" in column 2, in decimal.
struct SettingsKey {
    char name[3];
    SettingsField field;
    SettingsCheck check;
    int32_t low, high;
    int32_t defaults[3];  // per value, what a process starts with
};

// The keys in the order they are written: T0..T7 (orientation), C0..C3
// (picked colours), M0..M4 (granularity, interactionMode, cutMode,
// cutPosition, brightnessCorrection), then the optional M5 (the notation
// copied in last).
extern const SettingsKey settingsKeys[];
extern const size_t settingsKeyCount;

// The line of every key of the first file format, and of a key added after
// them where its value is not its default, so that a program that never
// changes it writes the file it always wrote; each line ends with "\n".
std::string FormatSettingsText(const ViewerModel& m);

// Whether the line of settingsKeys[k] belongs in the text written for m.
bool WritesKey(size_t k, const ViewerModel& m);

// The bytes of the file as a text-mode write of `text` makes them: every "\n"
// becomes CR LF.
std::string WithCrLfLineEnds(std::string_view text);

// Applies one piece as a reader with a 260-character buffer delivers it: at
// most 259 characters, possibly ending with its "\n". A piece of at most one
// character is skipped; otherwise a trailing "\n" and then a trailing CR are
// removed. In a "T" or "C" line column 1 is a slot, read as a number on its
// own, so any other character there means slot 0; in an "M" line any other
// character selects no key. Values are read from fixed columns, a colour's
// channels from columns 3-5, 7-9 and 11 on, any other value from column 3 on,
// and stored in each field's width by keeping their low bits. No character
// past `length` is ever read: a value whose columns lie past the end of the
// line reads as 0, like a field without digits, and an "M" line without a
// column 1 is skipped. True when the piece is a settings line: one that
// begins with a key's own name and "=", as the program writes them.
bool ApplySettingsLine(ViewerModel& m, const char* piece, size_t length);

// What follows reading a file that could be opened: every key's check, each
// on the values as read (interactionMode outside 0..4 becomes 1, cutMode
// outside 1..3 becomes 1, brightnessCorrection outside 0..1 becomes 0; a
// granularity that is not offered and a cutPosition outside 0..32767 keep
// their value from `before`, or the start values 8 and 0 should that be
// invalid too; an orientation that is not one of the 48 symmetries of the cube
// becomes the identity as a whole).
void FinishSettings(ViewerModel& m, const ViewerModel& before);

// Supplies the next bytes of a settings file: fills at most `capacity` bytes
// of `buffer` and returns how many it filled, 0 at the end of the file.
using SettingsByteSource = size_t (*)(void* context, char* buffer, size_t capacity);

// The byte that a character outside ASCII of a UTF-16 file becomes: no key,
// digit or separator of a settings line.
inline constexpr char settingsNonAsciiCharacter = '\x80';

// Reads a file's bytes from `source`, at most settingsReadLimit of them (the
// limit counts the file's bytes, whatever their encoding). A file that starts
// with a UTF-16 byte-order mark, little- or big-endian, is read as the same
// text in single bytes, every character outside ASCII becoming
// settingsNonAsciiCharacter; a UTF-8 byte-order mark at the very start is
// dropped. The text is then seen as the C runtime's text mode does: CR LF
// becomes LF (a CR alone stays), and a Ctrl-Z (0x1A) ends the text. Splits
// that text into pieces the way fgets with a 260-character buffer does,
// applies each, then FinishSettings against the state from before reading.
// Returns how many of the pieces were settings lines (see ApplySettingsLine).
size_t ReadSettings(ViewerModel& m, SettingsByteSource source, void* context);

// ReadSettings over a file's bytes held in memory.
size_t ReadSettingsText(ViewerModel& m, std::string_view bytes);

// What a reading of a file found in it, piece by piece (see ReadSettings).
struct SettingsLineCounts {
    size_t settingsLines = 0;  // pieces that are settings lines
    size_t foreignLines = 0;   // pieces that hold more than white space and are no settings line
};

// ReadSettingsText, also counting the pieces that are no settings line.
SettingsLineCounts ReadSettingsTextCounting(ViewerModel& m, std::string_view bytes);

// Whether a file that a link named like the settings file leads to counts as
// a settings file that may be written over: every line that holds more than
// white space is a settings line (one of the keys, with "="), so that a
// section header, a comment or a line of another program's keys makes it
// another program's file. An empty file counts.
inline bool CountsAsSettingsFile(const SettingsLineCounts& counts) {
    return counts.foreignLines == 0;
}

// How many keys at the head of settingsKeys every saved text holds: the keys
// of the first file format. A key added to the table after them is optional:
// a file saved before it existed lacks it and is still a whole text.
extern const size_t settingsKeysInEverySave;

// What a file under one of the save's temporary names holds.
enum class LeftoverText {
    whole,     // a whole text as a save writes it: the keys' lines in the table's order, each ending with CR LF
    cutShort,  // the start of such a text, cut off while it was written (nothing at all included)
    foreign,   // anything else: no file of the save's own
};
LeftoverText ClassifyLeftoverText(std::string_view bytes);

// The CRC-32 (the polynomial of zip and PNG) of `bytes`.
uint32_t Crc32(std::string_view bytes);

// The number that the temporary name of an old file stepped aside spells at
// the given attempt: a checksum of the text it holds, so that the next start
// knows the file as the old text of a save cut short, whatever that text is.
// Mixed with a constant of its own, so that no plain name such as
// ".00000000.tmp" spells the checksum of an empty file.
inline uint32_t AsideNameValue(std::string_view oldText, unsigned attempt) {
    return Crc32(oldText) ^ 0x7A1B0C5Eu ^ (attempt * 0x9E3779B9u);
}

// Whether a file under a temporary name whose digits spell `value` holds the
// text of an old file stepped aside there (see AsideNameValue), at any of
// `attempts` attempts.
bool IsAsideText(uint32_t value, std::string_view bytes, unsigned attempts);

// The bytes of an in-place rewrite of a file `oldLength` bytes long: the new
// text, then LFs up to the old length, so that the one write leaves no byte of
// the old text behind and a reader sees the new lines and empty ones, which it
// skips, until the file is cut to the new text's length.
std::string PaddedToLength(std::string bytes, uint64_t oldLength);

// The temporary files of a save are named after the settings file: its own
// name, a dot, eight hexadecimal digits and ".tmp".
inline constexpr size_t temporaryNameDigits = 8;

// `settingsPath` followed by the temporary suffix that `value` spells, its
// digits in lower case.
template <typename Char>
std::basic_string<Char> TemporaryName(std::basic_string_view<Char> settingsPath, uint32_t value) {
    std::basic_string<Char> name(settingsPath);
    name.push_back(Char('.'));
    for (size_t i = temporaryNameDigits; i-- > 0;) name.push_back(Char("0123456789abcdef"[(value >> (4 * i)) & 0xF]));
    for (char c : {'.', 't', 'm', 'p'}) name.push_back(Char(c));
    return name;
}

// Whether `name`, a file name without folder, is one of the temporary names
// of the settings file named `settingsName`, exactly as TemporaryName spells
// them: that very name, a dot, eight lower-case hexadecimal digits and ".tmp".
// Names are compared exactly, whatever the file system's case rules: on a file
// system that tells cases apart, a name in other cases is another file.
// `value`, if given, receives the number the digits spell.
template <typename Char>
bool IsTemporaryNameOf(std::basic_string_view<Char> name, std::basic_string_view<Char> settingsName,
                       uint32_t* value = nullptr) {
    const size_t suffixLength = 1 + temporaryNameDigits + 4;
    if (settingsName.empty() || name.size() != settingsName.size() + suffixLength) return false;
    if (name.substr(0, settingsName.size()) != settingsName) return false;
    const std::basic_string_view<Char> suffix = name.substr(settingsName.size());
    if (suffix[0] != Char('.')) return false;
    uint32_t digits = 0;
    for (size_t i = 1; i <= temporaryNameDigits; ++i) {
        const Char c = suffix[i];
        if (c >= Char('0') && c <= Char('9'))
            digits = digits << 4 | static_cast<uint32_t>(c - Char('0'));
        else if (c >= Char('a') && c <= Char('f'))
            digits = digits << 4 | static_cast<uint32_t>(c - Char('a') + 10);
        else
            return false;
    }
    const char tmp[] = ".tmp";
    for (size_t i = 0; i < 4; ++i)
        if (suffix[1 + temporaryNameDigits + i] != Char(tmp[i])) return false;
    if (value) *value = digits;
    return true;
}

// Whether `extension` is ".ini" in any mix of upper and lower case.
template <typename Char>
bool IsIniExtension(std::basic_string_view<Char> extension) {
    const char ini[] = ".ini";
    if (extension.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        Char c = extension[i];
        if (c >= Char('A') && c <= Char('Z')) c = Char(c - Char('A') + Char('a'));
        if (c != Char(ini[i])) return false;
    }
    return true;
}

// The settings file's path: the module path with everything from the last "."
// of its file name replaced by ".ini", or with ".ini" appended when the file
// name has no "." (a "." in a folder's name does not count). Both "\\" and "/"
// end a folder's name. A program whose own extension is ".ini", in any case,
// gets ".ini" appended too, so that its settings never take its own place.
// Empty for an empty module path.
template <typename Char>
std::basic_string<Char> SettingsPathFromModulePath(std::basic_string_view<Char> modulePath) {
    if (modulePath.empty()) return {};
    const Char separators[] = {Char('\\'), Char('/'), Char(0)};
    const size_t lastSeparator = modulePath.find_last_of(separators);
    const size_t nameStart = lastSeparator == std::basic_string_view<Char>::npos ? 0 : lastSeparator + 1;
    size_t stemLength = modulePath.rfind(Char('.'));
    if (stemLength == std::basic_string_view<Char>::npos || stemLength < nameStart) stemLength = modulePath.size();
    if (IsIniExtension(modulePath.substr(stemLength))) stemLength = modulePath.size();
    std::basic_string<Char> path(modulePath.substr(0, stemLength));
    for (char c : {'.', 'i', 'n', 'i'}) path.push_back(Char(c));
    return path;
}

// `path` in the form that the wide file functions take at any length: an
// absolute drive path gets the "\\?\" prefix and a network path "\\server\..."
// the "\\?\UNC\" prefix. A path that has a prefix already, holds a "/" (which
// the prefix would not turn into "\\") or is relative comes back unchanged.
template <typename Char>
std::basic_string<Char> ExtendedLengthPath(std::basic_string_view<Char> path) {
    const auto at = [&](size_t i) { return i < path.size() ? path[i] : Char(0); };
    std::basic_string<Char> result;
    if (path.find(Char('/')) == std::basic_string_view<Char>::npos) {
        const Char letter = at(0);
        const bool isLetter =
            (letter >= Char('A') && letter <= Char('Z')) || (letter >= Char('a') && letter <= Char('z'));
        if (isLetter && at(1) == Char(':') && at(2) == Char('\\')) {
            for (char c : {'\\', '\\', '?', '\\'}) result.push_back(Char(c));
        } else if (at(0) == Char('\\') && at(1) == Char('\\') && at(2) != Char('?') && at(2) != Char('.') &&
                   at(2) != Char(0)) {
            for (char c : {'\\', '\\', '?', '\\', 'U', 'N', 'C'}) result.push_back(Char(c));
            path.remove_prefix(1);  // "\\server" becomes "\\?\UNC\server"
        }
    }
    result.append(path);
    return result;
}
