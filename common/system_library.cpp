#include "common/system_library.h"

#include <cwchar>

#include "common/system_function.h"

namespace {

// The loader takes LOAD_LIBRARY_SEARCH_SYSTEM32 where it has AddDllDirectory:
// Windows 8 and later, and Vista and 7 with update KB2533623. Elsewhere the flag
// makes LoadLibraryExW fail.
bool LoaderSearchesSystemFolderOnRequest() {
    return SystemFunction<FARPROC>(L"kernel32.dll", "AddDllDirectory") != nullptr;
}

}  // namespace

HMODULE LoadFromSystemFolder(const wchar_t* fileName) {
    if (LoaderSearchesSystemFolderOnRequest()) {
        return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    wchar_t path[MAX_PATH];
    const size_t folderLength = GetSystemDirectoryW(path, MAX_PATH);
    const size_t nameLength = std::wcslen(fileName);
    if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
    path[folderLength] = L'\\';
    std::wmemcpy(path + folderLength + 1, fileName, nameLength + 1);
    // With a full path this flag has the library's own imports looked for in its
    // folder, not in the program's.
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
