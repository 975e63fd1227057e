#include "settings/settings_file.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "common/viewer_state.h"
#include "settings/settings_text.h"

namespace {

// Closes a file handle when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (is_open()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

    // Closes the handle now; true when that succeeded.
    bool Close() {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

private:
    HANDLE handle_;
};

// The full path of the program's own file, however long; empty if unavailable.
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

// The settings file's path, in the form the file functions take at any length.
std::wstring SettingsFilePath() {
    const std::wstring module = ModulePath();
    if (module.empty()) return {};
    return ExtendedLengthPath<wchar_t>(SettingsPathFromModulePath<wchar_t>(module));
}

// Where an existing settings file really lies: the target of a link, so that
// a save replaces the target and the link stays. Empty when the path names no
// file on disk but a device or the like, which is never written; `path` itself
// when it cannot be opened (it may not exist yet).
std::wstring FinalPath(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    if (!file.is_open()) return path;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return {};
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(final.size());
        const DWORD length = GetFinalPathNameByHandleW(file.get(), &final[0], size, FILE_NAME_NORMALIZED);
        if (length == 0) return path;
        if (length < size) {
            final.resize(length);
            return final;
        }
        final.resize(length);  // the size needed, terminator included
    }
}

size_t ReadFromFile(void* context, char* buffer, size_t capacity) {
    DWORD read = 0;
    if (!ReadFile(static_cast<FileHandle*>(context)->get(), buffer, static_cast<DWORD>(capacity), &read, nullptr)) {
        return 0;
    }
    return read;
}

// Writes all of `bytes` at the start of `file` and cuts the file off after them.
bool WriteAll(const FileHandle& file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && SetEndOfFile(file.get());
}

// A complete new file at `path` holding `bytes`, with the given attributes.
bool WriteNewFile(const std::wstring& path, const std::string& bytes, DWORD attributes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
    if (!file.is_open()) return false;
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file.get());
    return file.Close() && written;
}

// Rewrites the file itself, for when it cannot be replaced: another program
// may hold it open, sharing reading and writing but not its removal.
void WriteInPlace(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.is_open()) WriteAll(file, bytes);
}

// Puts `replacement` in the place of the existing file `path`, which keeps its
// attributes and security. The old file is moved aside under a name of our own
// while this happens, and put back should the new one fail to take its place.
bool ReplaceExisting(const std::wstring& path, const std::wstring& replacement) {
    const std::wstring backup = path + L".old";
    if (ReplaceFileW(path.c_str(), replacement.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileW(backup.c_str());
        return true;
    }
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) MoveFileExW(backup.c_str(), path.c_str(), 0);
    return false;
}

}  // namespace

void LoadSettings() {
    const std::wstring path = SettingsFilePath();
    if (path.empty()) return;
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.is_open()) return;
    // A device, a pipe or a console may never end: only a file on disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return;
    ReadSettings(viewer, ReadFromFile, &file);
}

void SaveSettings() {
    const std::wstring path = FinalPath(SettingsFilePath());
    if (path.empty()) return;
    const std::string bytes = WithCrLfLineEnds(FormatSettingsText(viewer));

    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file, or a folder in the file's place, is left as it is.
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return;

    // The new copy carries the old file's marks from the start; ReplaceFile
    // keeps them too, but not every implementation of it does.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                              : 0;
    const std::wstring newPath = path + L".new";
    if (WriteNewFile(newPath, bytes, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL)) {
        const bool placed = exists ? ReplaceExisting(path, newPath)
                                   : MoveFileExW(newPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
        if (placed) return;
        DeleteFileW(newPath.c_str());
    }
    WriteInPlace(path, bytes);
}
