#include "settings/settings_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Whether two paths name the same file, as the file system compares names.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The full path by which the system knows an open file or folder, every link
// on the way resolved; empty if unavailable.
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

// The folder part of a path, without its last separator.
std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// Which file an open handle is, wherever the system finds it.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;

    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
    }
};

// What matters about a file before it is written over.
struct FileFacts {
    FileIdentity identity;
    uint64_t size = 0;
    bool link = false;       // named through a link, or one of several names of the file
    std::wstring finalPath;  // where it really lies; empty if unavailable
};

// The facts of `file`, opened by `path`; false if they cannot be had. The name
// is a link when the file lies elsewhere than in the folder of `path` under the
// same name, the folder's own links resolved, or when the file has more names.
bool FactsOf(HANDLE file, const std::wstring& path, FileFacts& facts) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) return false;
    facts.identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    facts.size = uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    facts.finalPath = FinalPathOf(file);
    std::wstring expected = path;
    FileHandle folder(CreateFileW(FolderOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (folder.IsSet()) {
        const std::wstring folderPath = FinalPathOf(folder.get());
        if (!folderPath.empty()) expected = folderPath + path.substr(path.find_last_of(L'\\'));
    }
    facts.link = information.nNumberOfLinks > 1 || facts.finalPath.empty() || !SamePath(facts.finalPath, expected);
    return true;
}

// The program's own file, whatever name or link reaches it.
bool IsTheProgram(const FileIdentity& identity) {
    const std::wstring module = ModulePath();
    if (module.empty()) return false;
    FileHandle program(CreateFileW(ExtendedLengthPath<wchar_t>(module).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    // A program file that cannot be looked at may be any file: none is written.
    if (!program.IsSet() || !GetFileInformationByHandle(program.get(), &information)) return true;
    return identity ==
           FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

// What start-up found at the settings path. Only a file that was read whole,
// or none at all, may be replaced by a save, and a file that a link leads to
// only when it is the one read there and it held settings. A file that was
// there but could not be read (held by another program, refused, failed, or
// too slow) keeps what it holds, at a close as at the session's end.
struct FoundAtStart {
    bool mayBeReplaced = false;
    bool existed = false;
    FileIdentity identity;
    bool holdsSettings = false;
};
FoundAtStart found;

// How long start-up waits for the settings file to be opened and read, the
// leftovers of an earlier save put right first. A file on a share whose server
// stopped answering would otherwise hold the window up for good.
constexpr DWORD readTimeLimit = 1000;

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Reads an open file to its end, at most settingsReadLimit bytes of it.
bool ReadUpToLimit(HANDLE file, std::string& bytes) {
    bytes.clear();
    char block[4096];
    while (bytes.size() < settingsReadLimit) {
        const size_t wanted = std::min(sizeof block, settingsReadLimit - bytes.size());
        DWORD got = 0;
        if (!ReadFile(file, block, static_cast<DWORD>(wanted), &got, nullptr)) return false;
        if (got == 0) break;
        bytes.append(block, got);
    }
    return true;
}

// Removes a leftover of ours, unless another program holds it: opened without
// sharing, it goes once that one handle is closed.
void RemoveUnheld(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// Puts right what a save cut short left beside `path`: the files under our
// temporary names. Where the settings file is missing, the newest of them
// that holds settings (the old text moved aside, or the new one complete)
// takes its place; the others are removed. A name of ours that is a link, or a
// file of several names, is never ours and is left alone.
void PutRightLeftovers(const std::wstring& path) {
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos) return;
    const std::wstring folder = path.substr(0, separator + 1);
    const std::wstring name = path.substr(separator + 1);

    struct Leftover {
        std::wstring path;
        FILETIME written;
        bool holdsSettings;
    };
    std::vector<Leftover> leftovers;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((path + L".*.tmp").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (!IsTemporaryNameOf<wchar_t>(entry.cFileName, name)) continue;
        const std::wstring leftover = folder + entry.cFileName;
        FileHandle file(CreateFileW(leftover.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        FileFacts facts;
        if (!file.IsSet() || GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), leftover, facts) ||
            facts.link)
            continue;
        std::string bytes;
        ViewerModel scratch;
        const bool holds = facts.size > 0 && facts.size <= settingsReadLimit && ReadUpToLimit(file.get(), bytes) &&
                           ReadSettingsText(scratch, bytes) > 0;
        leftovers.push_back({leftover, entry.ftLastWriteTime, holds});
    } while (FindNextFileW(search, &entry));
    FindClose(search);

    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND) {
        const Leftover* newest = nullptr;
        for (const Leftover& leftover : leftovers)
            if (leftover.holdsSettings && (!newest || CompareFileTime(&leftover.written, &newest->written) > 0))
                newest = &leftover;
        if (newest && MoveFileExW(newest->path.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH))
            leftovers.erase(leftovers.begin() + (newest - leftovers.data()));
    }
    for (const Leftover& leftover : leftovers) RemoveUnheld(leftover.path);
}

// One reading of the settings file. Shared by the thread that reads and the
// one that waits for it, so that a reader still stuck in the system when the
// wait ends can be left behind safely.
struct SettingsRead {
    enum class Outcome { unreadable, notThere, read };

    std::wstring path;
    std::string bytes;  // what the file held, up to settingsReadLimit bytes
    FileFacts facts;
    Outcome outcome = Outcome::unreadable;
};

void ReadWholeFile(SettingsRead& read) {
    PutRightLeftovers(read.path);
    FileHandle file(CreateFileW(read.path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsSet()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            read.outcome = SettingsRead::Outcome::notThere;
        return;
    }
    // A device, a pipe or a console may never end: only a file on disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), read.path, read.facts)) return;
    // The file a link leads to may have leftovers of its own beside it.
    if (read.facts.link && !read.facts.finalPath.empty() && !SamePath(read.facts.finalPath, read.path))
        PutRightLeftovers(read.facts.finalPath);
    std::string bytes;
    if (!ReadUpToLimit(file.get(), bytes)) return;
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

// Whether a save may write over the file with `facts` that is at the settings
// path now: never the program itself, never a file larger than any settings
// file is read, and through a link only the file read at start-up, if that
// held settings.
bool MayWriteOver(const FileFacts& facts) {
    if (IsTheProgram(facts.identity) || facts.size > settingsReadLimit) return false;
    return !facts.link || (found.existed && found.holdsSettings && facts.identity == found.identity);
}

// Writes all of `bytes` at the start of `file`, cuts the file off after them
// and flushes it.
bool WriteAll(const FileHandle& file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && SetEndOfFile(file.get()) && FlushFileBuffers(file.get());
}

// A name beside `path` that most likely does not exist yet. Each attempt gives another.
std::wstring NameBeside(const std::wstring& path, unsigned attempt) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const uint32_t value =
        static_cast<uint32_t>(counter.QuadPart) ^ (GetCurrentProcessId() << 16) ^ (attempt * 0x9E3779B9u);
    return TemporaryName<wchar_t>(path, value);
}

constexpr unsigned nameAttempts = 8;

bool SetDeletePending(HANDLE file, bool pending) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = pending ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

// Whether the system says that `file` is not about to be deleted.
bool NotDeletePending(HANDLE file) {
    FILE_STANDARD_INFO standard = {};
    return GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) && !standard.DeletePending;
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
        // finds it under the name it was to be deleted by.
        if (!MoveFileExW(path_.c_str(), path.c_str(), flags)) {
            // Windows does not move a file about to be deleted: lift that for a
            // second attempt, and put it back should that fail too.
            if (!SetDeletePending(keeper_.get(), false)) return false;
            if (!MoveFileExW(path_.c_str(), path.c_str(), flags)) {
                SetDeletePending(keeper_.get(), true);
                return false;
            }
        }
        // Under the settings file's name now, it must outlive the keeper.
        if (!NotDeletePending(keeper_.get())) SetDeletePending(keeper_.get(), false);
        return true;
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
            return ReOpenFile(writer.get(), DELETE, shareAll, 0);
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
// under a temporary name first and comes back should the copy fail to take
// its place. A kill between the two renames leaves the old text under that
// name, which the next start puts back.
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
// One write puts the new text over the old and empty lines over the rest of
// it, then the file is cut to the new text: a reader finds the old text, or
// the new one with or without empty lines, never a mix.
void WriteInPlace(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.IsSet() || !GetFileSizeEx(file.get(), &size) || size.QuadPart > LONGLONG{settingsReadLimit}) return;
    const std::string padded = PaddedToLength(bytes, static_cast<uint64_t>(size.QuadPart));
    DWORD written = 0;
    if (!WriteFile(file.get(), padded.data(), static_cast<DWORD>(padded.size()), &written, nullptr) ||
        written != padded.size())
        return;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(bytes.size());
    if (SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()))
        FlushFileBuffers(file.get());
}

}  // namespace

void LoadSettings() {
    found = {};
    const std::wstring path = SettingsFilePath();
    if (path.empty()) return;
    const auto read = std::make_shared<SettingsRead>();
    read->path = path;
    if (!ReadWithin(read, readTimeLimit)) return;
    switch (read->outcome) {
        case SettingsRead::Outcome::read: {
            const size_t settingsLines = ReadSettingsText(viewer, read->bytes);
            found.existed = true;
            found.identity = read->facts.identity;
            found.holdsSettings = HoldsSettings(static_cast<size_t>(read->facts.size), settingsLines);
            found.mayBeReplaced = MayWriteOver(read->facts);
            break;
        }
        case SettingsRead::Outcome::notThere:
            found.mayBeReplaced = true;
            break;
        case SettingsRead::Outcome::unreadable:
            break;
    }
}

void SaveSettings() {
    if (!found.mayBeReplaced) return;
    const std::wstring named = SettingsFilePath();
    if (named.empty()) return;
    // Where the file at the name lies now, links followed, so that a save
    // replaces the target and the link stays; and whether it may be written.
    std::wstring path = named;
    {
        FileHandle file(CreateFileW(named.c_str(), 0, shareAll, nullptr, OPEN_EXISTING, 0, nullptr));
        if (file.IsSet()) {
            FileFacts facts;
            if (GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), named, facts) || !MayWriteOver(facts))
                return;
            if (!facts.finalPath.empty()) path = facts.finalPath;
        }
    }
    const std::string bytes = WithCrLfLineEnds(FormatSettingsText(viewer));

    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file, or a folder in the file's place, is left as it is.
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return;

    // The new file carries the old file's marks from its creation on.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                              : 0;
    // Through a link the old file never steps aside for a held-file replace: a
    // kill between its two renames would leave the link leading nowhere and
    // the old text beside the target, where the next start does not look.
    const bool throughLink = !SamePath(path, named);
    {
        TemporaryFile copy(path, bytes, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
        if (copy.MoveTo(path, MOVEFILE_REPLACE_EXISTING)) return;
        if (exists && !throughLink && copy.complete() && ReplaceFileInUse(copy, path)) return;
        // A disk too full for the text would not take it in place either.
        if (copy.writeFailed()) return;
    }
    // Only over a file that is there: a save never creates an empty one.
    if (exists) WriteInPlace(path, bytes);
}

bool WriteFileReplacing(const std::wstring& given, const std::string& bytes) {
    const std::wstring path = ExtendedLengthPath<wchar_t>(given);
    std::wstring target = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
        FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr));
        FileFacts facts;
        if (!file.IsSet() || GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), path, facts) ||
            IsTheProgram(facts.identity))
            return false;
        char block[512];
        DWORD read = 0;
        if (!ReadFile(file.get(), block, sizeof block, &read, nullptr)) return false;
        if (!facts.finalPath.empty()) target = facts.finalPath;
    }
    TemporaryFile copy(target, bytes, FILE_ATTRIBUTE_NORMAL);
    return copy.MoveTo(target, MOVEFILE_REPLACE_EXISTING);
}
