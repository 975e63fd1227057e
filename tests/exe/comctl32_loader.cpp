// Loads comctl32.dll by its plain name, as the system loads a DLL on a
// program's behalf; given "restricted", only after the program's restriction
// of the DLL search. Given "program", loads it as the program does, with the
// search left as it is, so that the program's own way of loading it is what
// keeps a DLL beside it out. Writes the path of the comctl32.dll loaded to the
// standard output, and exits with 0 when the library was loaded.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "app/system_libraries.h"

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "program") == 0) {
        InitCommonControlsFromSystemFolder();
    } else {
        if (std::strcmp(mode, "restricted") == 0) RestrictDllSearchToSystemFolder();
        LoadLibraryW(L"comctl32.dll");
    }
    const HMODULE loaded = GetModuleHandleW(L"comctl32.dll");
    if (!loaded) return 1;
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(loaded, path, MAX_PATH);
    std::printf("%ls\n", path);
    return 0;
}
