// Reading and writing the settings file beside the executable, on the global
// viewer record. Both are silent: a missing, unreadable or unwritable file
// leaves everything as it was and goes unreported.
#pragma once

// Reads the settings file into `viewer` and makes its invariants hold again.
// Needs `viewer.appInstance`. First puts right what a save cut short left
// beside the file under its temporary names (see SaveSettings). The whole is
// done on a thread of its own, for at most about a second. A file that is
// missing changes nothing; one that is there but cannot be opened or read in
// that time, or that is no file on disk (a device, a pipe), changes nothing
// either and is never written.
void LoadSettings();

// Writes the settings lines, unless the file found at start-up could not be
// read. The way is chosen by ChooseSavePath (settings/save_path.h) from what
// start-up found and what is at the settings path now: the new text in a new
// file of our own beside the old one, renamed over it; the old file stepped
// aside first where another program holds it sharing its removal; the file
// rewritten in place where it has several names, lies behind a link and is
// held, or the folder takes no new file; or nothing written. First removes the
// leftovers of an earlier save that another program held at start-up, if
// nothing holds them now.
void SaveSettings();
