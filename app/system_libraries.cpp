#include "app/system_libraries.h"

#include <windows.h>

#include "common/system_function.h"
#include "common/system_library.h"

void RestrictDllSearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories =
        SystemFunction<SetDefaultDllDirectoriesFunction>(L"kernel32.dll", "SetDefaultDllDirectories");
    if (setDefaultDllDirectories) setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void InitCommonControlsFromSystemFolder() {
    // Loaded once and deliberately never freed: the panel's trackbar and up-down
    // control run its code for as long as the process lives.
    static const HMODULE commonControls = LoadFromSystemFolder(L"comctl32.dll");
    using InitCommonControlsFunction = void(WINAPI*)();
    const auto initCommonControls = FunctionOf<InitCommonControlsFunction>(commonControls, "InitCommonControls");
    if (initCommonControls) initCommonControls();
}
