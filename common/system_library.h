// A system DLL loaded from the system folder and nowhere else: the program's
// own folder is often a Downloads folder, and a DLL lying there must never run.
#pragma once

#include <windows.h>

// The library `fileName` (such as L"oleacc.dll") from the system folder, or
// null where it cannot be loaded from there.
HMODULE LoadFromSystemFolder(const wchar_t* fileName);
