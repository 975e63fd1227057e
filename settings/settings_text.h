// The settings file's text: the table of its keys, formatting their lines and
// the recent colours' lines, and reading them back into the model.
// Platform-free, so that the reader and writer are tested and fuzzed natively;
// the Win32 side only opens, reads, writes and replaces files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/recent_colours.h"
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
// changes it writes the file it always wrote; then one line for each of the
// recent colours, newest first, from H0 on, in the format of the "C" lines
// ("H0=250, 10, 90"); each line ends with "\n".
std::string FormatSettingsText(const ViewerModel& m);

// The kind letter of the recent colours' lines; column 1 holds the colour's
// place in the list, 0 the newest.
inline constexpr char recentColourKind = 'H';

// Whether the line of settingsKeys[k] belongs in the text written for m.
bool WritesKey(size_t k, const ViewerModel& m);

// The bytes of the file as a text-mode write of `text` makes them: every "\n"
// becomes CR LF.
std::string WithCrLfLineEnds(std::string_view text);

// The recent colours' lines found while a file is read. A line counts only
// when it is exactly as a save writes it, every channel 0..255, and is the
// first good one of its key; the list is then made of the lines from H0 on up
// to the first that is missing, each colour once.
struct RecentLines {
    bool taken[recentColourCapacity] = {};
    Rgb colours[recentColourCapacity] = {};
};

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
// begins with a key's own name and "=", as the program writes them. An "H"
// line goes into `recent`, if given, and changes nothing of m.
bool ApplySettingsLine(ViewerModel& m, const char* piece, size_t length, RecentLines* recent = nullptr);

// Where the file held any good "H" line, m's recent colours become the list
// that `recent` makes (see RecentLines); otherwise they stay as they were.
void TakeRecentLines(ViewerModel& m, const RecentLines& recent);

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
// applies each, takes the recent colours' lines (TakeRecentLines), then
// FinishSettings against the state from before reading.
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
// white space is a settings line (one of the keys or an H line, with "="), so that a
// section header, a comment or a line of another program's keys makes it
// another program's file. An empty file counts.
inline bool CountsAsSettingsFile(const SettingsLineCounts& counts) {
    return counts.foreignLines == 0;
}

// How many keys at the head of settingsKeys every saved text holds: the keys
// of the first file format. A key added to the table after them is optional:
// a file saved before it existed lacks it and is still a whole text.
extern const size_t settingsKeysInEverySave;

// The places of the lines a save may write, in the order it writes them:
// every key of settingsKeys, then the recent colours' H0 to H9. A saved text
// holds the lines of some of these places, in this order: every key of every
// save, the other keys where their value is not the default, and the H lines
// from H0 on, as many as there are recent colours.
size_t SettingsLinePlaceCount();

// The name of the line at `place`, such as "T0" or "H3".
std::string SettingsLineName(size_t place);

// The place of the line that begins with that place's name and "=", or
// SettingsLinePlaceCount() for a line of no place.
size_t PlaceOfSettingsLine(std::string_view line);

// Whether a saved text may lack the line at `place`: an optional key or an H line.
bool IsOptionalPlace(size_t place);

// Whether a saved text holds the line at `place` only right after the line
// of the place before it: every H line but H0.
bool FollowsThePlaceBefore(size_t place);

// Whether `line`, its line end removed, is the line at `place` exactly as a
// save writes it for the values that it holds.
bool IsLineAsWritten(size_t place, std::string_view line);

// The length of the longest text that a save writes, every optional line and
// every line end (CR LF) counted, each value at its widest.
size_t LongestSavedText();

// The bytes of an in-place rewrite of a file `oldLength` bytes long: the new
// text, then LFs up to the old length, so that the one write leaves no byte of
// the old text behind and a reader sees the new lines and empty ones, which it
// skips, until the file is cut to the new text's length.
std::string PaddedToLength(std::string bytes, uint64_t oldLength);
