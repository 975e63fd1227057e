#include "settings/settings_paths.h"

#include "common/owned.h"
#include "common/viewer_state.h"
#include "settings/file_names.h"
#include "settings/long_paths.h"
#include "settings/settings_handles.h"
#include "settings/settings_text.h"

namespace settings_disk {

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(viewer.appInstance, &path[0], size);
        if (length == 0) return {};
        // A result that fills the buffer may be cut off: try a bigger one.
        if (length < size) {
            path.resize(length);
            return path;
        }
        if (size >= 32768) return {};  // longer than any path the system allows
        path.resize(size * 2);
    }
}

std::wstring SettingsFilePath() {
    const std::wstring module = ModulePath();
    if (module.empty()) return {};
    return ExtendedLengthPath<wchar_t>(SettingsPathFromModulePath<wchar_t>(module));
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring FinalPathOf(HANDLE file) {
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(final.size());
        const DWORD length = GetFinalPathNameByHandleW(file, &final[0], size, FILE_NAME_NORMALIZED);
        if (length == 0) return {};
        if (length < size) {
            final.resize(length);
            return final;
        }
        final.resize(length);  // the size needed, terminator included
    }
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

bool NameIsTaken(const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    WIN32_FIND_DATAW entry;
    if (FileSearch(FindFirstFileW(path.c_str(), &entry)).IsSet()) return true;
    // Wine shows a link leading nowhere to no lookup, and renames over it as
    // if the name were free; but no file can be created in its place. One
    // created here goes again at its close.
    FileHandle probe(CreateFileW(path.c_str(), DELETE, 0, nullptr, CREATE_NEW,
                                 FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (probe.IsSet()) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

}  // namespace settings_disk
