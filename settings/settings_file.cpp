#include "settings/settings_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/owned.h"
#include "common/viewer_state.h"
#include "settings/settings_text.h"

namespace {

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
    if (!file.IsSet()) return path;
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

// Whether the file found at start-up was read whole, or was not there at all:
// only then may a save take its place. A file that was there but could not be
// read (held by another program, refused, failed, or too slow) keeps what it
// holds, at a close as at the session's end.
bool fileMayBeReplaced = false;

// How long start-up waits for the settings file to be opened and read. A file
// on a share whose server stopped answering would otherwise hold the window up
// for good.
constexpr DWORD readTimeLimit = 1000;

// One reading of the settings file. Shared by the thread that reads and the
// one that waits for it, so that a reader still stuck in the system when the
// wait ends can be left behind safely.
struct SettingsRead {
    enum class Outcome { unreadable, notThere, read };

    std::wstring path;
    std::string bytes;  // what the file held, up to settingsReadLimit bytes
    Outcome outcome = Outcome::unreadable;
};

void ReadWholeFile(SettingsRead& read) {
    FileHandle file(CreateFileW(read.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsSet()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            read.outcome = SettingsRead::Outcome::notThere;
        return;
    }
    // A device, a pipe or a console may never end: only a file on disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return;
    std::string bytes;
    char block[4096];
    while (bytes.size() < settingsReadLimit) {
        const size_t wanted = std::min(sizeof block, settingsReadLimit - bytes.size());
        DWORD got = 0;
        if (!ReadFile(file.get(), block, static_cast<DWORD>(wanted), &got, nullptr)) return;
        if (got == 0) break;
        bytes.append(block, got);
    }
    read.bytes = std::move(bytes);
    read.outcome = SettingsRead::Outcome::read;
}

DWORD WINAPI SettingsReaderThread(void* parameter) {
    const std::unique_ptr<std::shared_ptr<SettingsRead>> read(static_cast<std::shared_ptr<SettingsRead>*>(parameter));
    ReadWholeFile(**read);
    return 0;
}

// Reads the file on a thread of its own; true when that ended within
// `milliseconds`. A thread still reading then ends with the process at the
// latest, which returning from WinMain ends.
bool ReadWithin(const std::shared_ptr<SettingsRead>& read, DWORD milliseconds) {
    auto* shared = new std::shared_ptr<SettingsRead>(read);
    HANDLE thread = CreateThread(nullptr, 0, SettingsReaderThread, shared, 0, nullptr);
    if (thread == nullptr) {
        delete shared;
        return false;
    }
    const bool ended = WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

// Writes all of `bytes` at the start of `file`, cuts the file off after them
// and flushes it.
bool WriteAll(const FileHandle& file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && SetEndOfFile(file.get()) && FlushFileBuffers(file.get());
}

// A name beside `path` that most likely does not exist yet: the file's own
// name, a dot, eight hexadecimal digits and ".tmp". Each attempt gives another.
std::wstring NameBeside(const std::wstring& path, unsigned attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    uint32_t value = static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ (attempt * 0x9E3779B9u);
    std::wstring name = path + L".00000000.tmp";
    for (size_t i = path.size() + 8; i > path.size(); --i, value >>= 4) name[i] = L"0123456789abcdef"[value & 0xF];
    return name;
}

constexpr unsigned nameAttempts = 8;

bool SetDeletePending(HANDLE file, bool pending) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = pending ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// The new text in a file of our own beside the settings file, created under
// a name that did not exist (never an existing file, never through a link),
// until it takes the settings file's place. From its creation until it is
// moved, the file is deleted as soon as nothing holds it any more, so that
// nothing of it stays behind however the save fails or the process ends.
class TemporaryFile {
public:
    TemporaryFile(const std::wstring& beside, const std::string& bytes, DWORD attributes)
        : keeper_(CreateAndWrite(beside, bytes, attributes)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Whether the file was made but could not take the whole text.
    bool writeFailed() const { return writeFailed_; }
    // Whether it holds the whole text, flushed, ready to be moved.
    bool complete() const { return keeper_.IsSet(); }

    // Renames the complete file to `path`, with MoveFileExW's `flags`.
    bool MoveTo(const std::wstring& path, DWORD flags) {
        if (!complete()) return false;
        flags |= MOVEFILE_WRITE_THROUGH;
        // Wine moves the file with its delete still pending and then no longer
        // finds it under the name it was to be deleted by, so that no instant
        // is left at which a kill would leave the file behind.
        if (MoveFileExW(path_.c_str(), path.c_str(), flags)) return true;
        // Windows does not move a file about to be deleted: lift that for a
        // second attempt, and put it back should that fail too.
        if (!SetDeletePending(keeper_.get(), false)) return false;
        if (MoveFileExW(path_.c_str(), path.c_str(), flags)) return true;
        SetDeletePending(keeper_.get(), true);
        return false;
    }

private:
    // Makes the file under a fresh name and writes `bytes` into it; returns
    // the keeper's handle, or none when that failed.
    HANDLE CreateAndWrite(const std::wstring& beside, const std::string& bytes, DWORD attributes) {
        for (unsigned attempt = 0; attempt < nameAttempts; ++attempt) {
            path_ = NameBeside(beside, attempt);
            FileHandle writer(CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, attributes | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
            if (!writer.IsSet()) {
                const DWORD error = GetLastError();
                if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
                return INVALID_HANDLE_VALUE;
            }
            if (!WriteAll(writer, bytes)) {
                writeFailed_ = true;
                return INVALID_HANDLE_VALUE;
            }
            // The writer's close makes the delete pending on the file itself,
            // where the keeper can lift it once the file is about to be moved.
            return ReOpenFile(writer.get(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
        }
        return INVALID_HANDLE_VALUE;
    }

    // Set while the keeper is made, so declared before it.
    std::wstring path_;
    bool writeFailed_ = false;
    FileHandle keeper_;
};

// Puts the copy in the place of a file that another program holds open while
// sharing its removal, which a rename cannot replace (Wine refuses any file in
// use, as Windows does without POSIX semantics): the old file steps aside
// under a fresh name first and comes back should the copy fail to take its
// place. A kill between the two renames leaves the old text under that name.
bool ReplaceFileInUse(TemporaryFile& copy, const std::wstring& path) {
    for (unsigned attempt = 0; attempt < nameAttempts; ++attempt) {
        const std::wstring aside = NameBeside(path, attempt);
        if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
            if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        if (!copy.MoveTo(path, 0)) {
            MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
            return false;
        }
        // Gone once the other program lets go of it.
        DeleteFileW(aside.c_str());
        return true;
    }
    return false;
}

// Rewrites the existing file itself, for when it cannot be replaced: another
// program may hold it open sharing reading and writing but not its removal.
void WriteInPlace(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsSet()) WriteAll(file, bytes);
}

}  // namespace

void LoadSettings() {
    fileMayBeReplaced = false;
    const std::wstring path = SettingsFilePath();
    if (path.empty()) return;
    const auto read = std::make_shared<SettingsRead>();
    read->path = path;
    if (!ReadWithin(read, readTimeLimit)) return;
    switch (read->outcome) {
        case SettingsRead::Outcome::read:
            ReadSettingsText(viewer, read->bytes);
            fileMayBeReplaced = true;
            break;
        case SettingsRead::Outcome::notThere:
            fileMayBeReplaced = true;
            break;
        case SettingsRead::Outcome::unreadable:
            break;
    }
}

void SaveSettings() {
    if (!fileMayBeReplaced) return;
    const std::wstring path = FinalPath(SettingsFilePath());
    if (path.empty()) return;
    const std::string bytes = WithCrLfLineEnds(FormatSettingsText(viewer));

    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file, or a folder in the file's place, is left as it is.
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return;

    // The new file carries the old file's marks from its creation on.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                              : 0;
    {
        TemporaryFile copy(path, bytes, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
        if (copy.MoveTo(path, MOVEFILE_REPLACE_EXISTING)) return;
        if (exists && copy.complete() && ReplaceFileInUse(copy, path)) return;
        // A disk too full for the text would not take it in place either.
        if (copy.writeFailed()) return;
    }
    // Only over a file that is there: a save never creates an empty one.
    if (exists) WriteInPlace(path, bytes);
}
