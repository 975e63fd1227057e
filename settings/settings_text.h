// The settings file's text: formatting the seventeen lines, reading them back
// into the model, and deriving the file's path from the program's own path.
// Platform-free, so that the reader and writer are tested and fuzzed natively;
// the Win32 side only opens, reads, writes and replaces files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/viewer_model.h"

// Size of the line buffer: a line is read in pieces of at most 259 characters,
// the rest of a longer line coming as a piece of its own.
inline constexpr size_t settingsLineBufferSize = 260;

// Size of a path buffer for the ANSI file API (MAX_PATH), terminator included.
inline constexpr size_t settingsPathBufferSize = 260;

// The seventeen lines T0..T7, C0..C3, M0..M4, each ending with "\n" (a file
// opened in text mode turns that into CR LF on Windows).
std::string FormatSettingsText(const ViewerModel& m);

// Applies one piece as a reader with a 260-character buffer delivers it: at
// most 259 characters, possibly ending with its "\n". A piece of at most one
// character is skipped; otherwise a trailing "\n" and then a trailing CR are
// removed. Values are read from fixed columns and stored in each field's width
// by keeping their low bits. No character past `length` is ever read: a value
// whose columns lie past the end of the line reads as 0, like a field without
// digits, and an "M" line without a column 1 is skipped.
void ApplySettingsLine(ViewerModel& m, const char* piece, size_t length);

// What follows reading a file that could be opened: the range checks
// (interactionMode outside 0..4 becomes 1, cutMode outside 1..3 becomes 1,
// brightnessCorrection outside 0..1 becomes 0), then the state's invariants:
// a granularity that is not offered and a cutPosition outside 0..32767 keep
// their value from `before` (or the start values 8 and 0 should that be
// invalid too), and an orientation that is not one of the 48 symmetries of the
// cube becomes the identity as a whole.
void FinishSettings(ViewerModel& m, const ViewerModel& before);

// Supplies the next bytes of a settings file: fills at most `capacity` bytes
// of `buffer` and returns how many it filled, 0 at the end of the file.
using SettingsByteSource = size_t (*)(void* context, char* buffer, size_t capacity);

// Reads a whole file from `source`: splits it into pieces the way fgets with a
// 260-character buffer does, applies each, then FinishSettings against the
// state from before reading.
void ReadSettings(ViewerModel& m, SettingsByteSource source, void* context);

// ReadSettings over a text held in memory.
void ReadSettingsText(ViewerModel& m, std::string_view text);

// The settings file's path: the module path with everything from its last "."
// replaced by ".ini", or with ".ini" appended when it holds no ".". Writes the
// terminated result into `path` and returns true when it fits into `pathSize`
// characters, terminator included; otherwise (or for an empty module path)
// returns false and leaves `path` empty. Never writes past `pathSize`.
bool SettingsPathFromModulePath(std::string_view modulePath, char* path, size_t pathSize);
