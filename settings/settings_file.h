// Reading and writing the settings file beside the executable, on the global
// viewer record. Both are silent: a missing, unreadable or unwritable file
// leaves everything as it was and goes unreported.
#pragma once

// Reads the settings file into `viewer` and makes its invariants hold again.
// Needs `viewer.appInstance`. The file is opened and read on a thread of its
// own, for at most about a second. A file that is missing changes nothing; one
// that is there but cannot be opened or read in that time, or that is no file
// on disk (a device, a pipe), changes nothing either and is never written.
void LoadSettings();

// Writes the seventeen settings lines, unless the file found at start-up could
// not be read. The new text goes into a new file of our own beside the old one
// first and replaces it in one rename, so that the file holds either the old
// or the new text at every instant; a file that cannot be replaced is
// rewritten in place. A read-only file, or a folder in its place, is left alone.
void SaveSettings();
