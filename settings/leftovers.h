// What a save cut short leaves beside the settings file, under its temporary
// names, and how start-up puts it right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The settings file on disk, inside the settings room only: for the start-up read, the writers and SaveSettings.
namespace settings_disk {

// How many names a save tries for each of its files before it gives up.
inline constexpr unsigned temporaryNameAttempts = 8;

// Puts right what a save cut short left beside the settings file at `path`.
// A file under one of the save's temporary names is ours only when it is a
// file of its own (no link, no file of several names) holding a whole text as
// the save writes it, the start of one cut off while it was written, or the
// old text stepped aside (its name's digits a checksum of it). Where no entry
// of the settings file's name is there, the newest whole one takes its place;
// the rest of ours are removed, except those that another program holds open
// (and those it holds without letting them be read, which cannot be told to be
// ours yet): these are returned, to be tried again at the close. Anything else
// is left alone.
struct HeldLeftover {
    std::wstring path;
    uint32_t value;  // what the digits of its name spell
};
std::vector<HeldLeftover> PutRightLeftovers(const std::wstring& path);

// Removes those of the `leftovers` that are ours and that no other program
// holds now.
void RemoveLeftovers(const std::vector<HeldLeftover>& leftovers);

}  // namespace settings_disk
