// Reading and writing the settings file beside the executable, on the global
// viewer record. Both are silent: a missing, unreadable or unwritable file
// leaves everything as it was and goes unreported.
#pragma once

// Reads the settings file into `viewer` and makes its invariants hold again.
// Needs `viewer.appInstance`; a file that cannot be opened, or that is no file
// on disk (a device, a pipe), changes nothing.
void LoadSettings();

// Writes the seventeen settings lines. The new text goes into a file beside
// the old one first and replaces it only once completely written, so that a
// failed write keeps the previous settings; a file that cannot be replaced is
// rewritten in place. A read-only file, or a folder in its place, is left alone.
void SaveSettings();
