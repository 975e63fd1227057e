// Writing a whole file the user chose, such as a saved palette, by the same
// rules as the settings file's save.
#pragma once

#include <string>

// Writes `bytes` as the whole of the file at `path`, a full path: into a new
// file of its own beside it, flushed, then renamed over it in one step;
// through a link, over the link's target. Never over a file that cannot be
// opened and read, a link that leads nowhere, a folder, a read-only file, a
// device or a pipe, a file of several names (a rename would part them) or the
// program itself, nor over a file that came under a free name meanwhile.
// False when nothing was written; nothing of its own is left behind then.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);
