// The three ways a save writes the settings file (see SavePath): the new text
// in a new file of its own renamed over the old one, the same with the old
// file stepped aside first, and the old file rewritten in place.
#pragma once

#include <windows.h>

#include <string>

#include "common/owned.h"
#include "settings/save_path.h"

// The settings file on disk, inside the settings room only: for SaveSettings and the replacement of a file in use.
namespace settings_disk {

// The new text in a file of our own beside the settings file, created under
// a name that did not exist (never an existing file, never through a link),
// until it takes the settings file's place. From its creation until it is
// moved, the file is deleted as soon as nothing holds it any more, so that
// nothing of it stays behind however the save fails or the process ends.
class TemporaryFile {
public:
    TemporaryFile(const std::wstring& beside, const std::string& bytes, DWORD attributes)
        : keeper_(CreateAndWrite(beside, bytes, attributes)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    NewFileOutcome outcome() const { return outcome_; }

    // Renames the complete file to `path`, with MoveFileExW's `flags`.
    bool MoveTo(const std::wstring& path, DWORD flags);

private:
    // Makes the file under a fresh name and writes `bytes` into it; returns
    // the keeper's handle, or none when that failed.
    HANDLE CreateAndWrite(const std::wstring& beside, const std::string& bytes, DWORD attributes);

    // Set while the keeper is made, so declared before it.
    std::wstring path_;
    NewFileOutcome outcome_ = NewFileOutcome::failed;
    FileHandle keeper_;
};

// Puts the complete `copy` in the place of the file at `path`, which another
// program holds open while sharing its removal: the old file, holding
// `oldText`, steps aside under a temporary name first, and comes back should
// the copy fail to take its place. The name's digits are a checksum of the old
// text, by which the next start knows it after a kill between the two renames.
bool ReplaceFileInUse(TemporaryFile& copy, const std::wstring& path, const std::string& oldText);

// Rewrites the existing file at `path` itself: one write puts the new text
// over the old and empty lines over the rest of it, then the file is cut to
// the new text. A reader finds the old text, or the new one with or without
// empty lines, never a mix.
void WriteInPlace(const std::wstring& path, const std::string& bytes);

}  // namespace settings_disk
