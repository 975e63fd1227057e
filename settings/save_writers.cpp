#include "settings/save_writers.h"

#include <cstdint>

#include "settings/file_checksum.h"
#include "settings/file_names.h"
#include "settings/leftovers.h"
#include "settings/settings_paths.h"
#include "settings/settings_text.h"

namespace settings_disk {

namespace {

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

bool IsNameClash(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool TemporaryFile::MoveTo(const std::wstring& path, DWORD flags) {
    if (outcome_ != NewFileOutcome::made) return false;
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

HANDLE TemporaryFile::CreateAndWrite(const std::wstring& beside, const std::string& bytes, DWORD attributes) {
    outcome_ = NewFileOutcome::refused;
    for (unsigned attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        path_ = NameBeside(beside, attempt);
        FileHandle writer(CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, attributes | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (!writer.IsSet()) {
            const DWORD error = GetLastError();
            if (IsNameClash(error)) continue;
            // Refused by the folder, or a failure of the disk itself.
            outcome_ = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ? NewFileOutcome::refused
                                                                                    : NewFileOutcome::failed;
            return INVALID_HANDLE_VALUE;
        }
        if (!WriteAll(writer, bytes)) {
            outcome_ = NewFileOutcome::failed;
            return INVALID_HANDLE_VALUE;
        }
        // The writer's close makes the delete pending on the file itself,
        // where the keeper can lift it once the file is about to be moved.
        const HANDLE keeper = ReOpenFile(writer.get(), DELETE, shareAll, 0);
        outcome_ = keeper == INVALID_HANDLE_VALUE ? NewFileOutcome::failed : NewFileOutcome::made;
        return keeper;
    }
    return INVALID_HANDLE_VALUE;
}

bool ReplaceFileInUse(TemporaryFile& copy, const std::wstring& path, const std::string& oldText) {
    for (unsigned attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const std::wstring aside = TemporaryName<wchar_t>(path, AsideNameValue(oldText, attempt));
        if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
            if (IsNameClash(GetLastError())) continue;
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

}  // namespace settings_disk
