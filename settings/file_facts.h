// What the save needs to know of a file on disk: which file it is, where it
// really lies, how many names it has, whether it is the program itself, and
// how other programs hold it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The settings file on disk, inside the settings room only: for the start-up read, the leftovers, the writers and
// LoadSettings and SaveSettings.
namespace settings_disk {

// Which file an open handle is, wherever the system finds it.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;

    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

struct FileFacts {
    FileIdentity identity;
    uint64_t size = 0;
    bool throughLink = false;   // it lies elsewhere than the name it was opened by
    bool severalNames = false;  // it has more names than that one
    std::wstring finalPath;     // where it really lies; empty if unavailable
};

// The facts of `file`, opened by `path`; false if they cannot be had. The file
// is reached through a link when it lies elsewhere than in the folder of
// `path` under the same name, the folder's own links resolved, or when where
// it lies cannot be told.
bool FactsOf(HANDLE file, const std::wstring& path, FileFacts& facts);

// The program's own file, whatever name or link reaches it; true as well when
// the program's file cannot be looked at, so that no file is taken for another.
bool IsTheProgram(const FileIdentity& identity);

// Reads an open file to its end, at most settingsReadLimit bytes of it.
bool ReadUpToLimit(HANDLE file, std::string& bytes);

// How other programs hold the file at `path` now, told by opening it the ways
// the writers would: not at all, and if they do, whether all of them share its
// removal, and its writing.
struct Holding {
    bool held = false;
    bool sharesRemoval = false;
    bool sharesWriting = false;
};
Holding HoldingOf(const std::wstring& path);

}  // namespace settings_disk
