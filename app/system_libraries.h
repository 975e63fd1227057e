// Where the program's DLLs come from: the system folder only. The program's own
// folder is often a Downloads folder, and a DLL lying there must never run.
#pragma once

#include <windows.h>

// LoadFromSystemFolder, which the rooms below use too.
#include "common/system_library.h"

// From here on the loader looks for DLLs, the program's and those the system
// loads on its behalf, in the system folder only. Where the system has no
// SetDefaultDllDirectories, the search stays as it is.
void RestrictDllSearchToSystemFolder();

// Loads the common controls library from the system folder and registers its
// window classes. Without the library or its InitCommonControls it does
// nothing, and the controls stay unregistered.
void InitCommonControlsFromSystemFolder();
