// Loads comctl32.dll by its plain name, as the system loads a DLL on a
// program's behalf; given "restricted", only after the program's restriction
// of the DLL search. Exits with 0 when the library was loaded.
#include <windows.h>

#include <cstring>

#include "app/system_libraries.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "restricted") == 0) RestrictDllSearchToSystemFolder();
    return LoadLibraryW(L"comctl32.dll") ? 0 : 1;
}
