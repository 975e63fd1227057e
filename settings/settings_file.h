// Reading and writing the settings file beside the executable, on the global
// viewer record. Both are silent: a missing, unreadable or unwritable file
// leaves everything as it was and goes unreported.
#pragma once

#include <string>

// Reads the settings file into `viewer` and makes its invariants hold again.
// Needs `viewer.appInstance`. First puts right what a save cut short left
// beside the file under its temporary names (see SaveSettings). The whole is
// done on a thread of its own, for at most about a second. A file that is
// missing changes nothing; one that is there but cannot be opened or read in
// that time, or that is no file on disk (a device, a pipe), changes nothing
// either and is never written.
void LoadSettings();

// Writes the seventeen settings lines, unless the file found at start-up could
// not be read. The new text goes into a new file of our own beside the old one
// first, named after it with ".XXXXXXXX.tmp", and replaces it in one rename;
// a file held by another program that shares its removal steps aside under
// such a name first. A file that cannot be replaced is rewritten in place,
// whole at every instant as a reader sees it. Never written: a read-only
// file, a folder in its place, the program itself, a file of more than the
// read limit, and through a link anything but the file read at start-up, if
// that held settings lines or nothing.
void SaveSettings();

// Writes `bytes` as the whole of the file at `path`, a full path, the way a
// save writes the settings: into a new file of its own beside it, flushed,
// then renamed over it in one step; through a link, over the link's target.
// Never over a file that cannot be opened and read, a folder, a read-only
// file, a device, or the program itself. False when nothing was written.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);
