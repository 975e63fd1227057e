/*
 * Runs the blocking work of reading the settings file on a separate thread, so that its caller
 * waits only for a bounded time. Both sides share one SettingsRead, which the thread fills without
 * a lock. Its fields may therefore be used only once ReadWithin has returned true.
 */
#include "settings/timed_read.h"

#include "common/owned.h"
#include "settings/settings_handles.h"
#include "settings/settings_paths.h"

namespace settings_disk {

namespace {

void Append(std::vector<HeldLeftover>& to, std::vector<HeldLeftover> more) {
    to.insert(to.end(), more.begin(), more.end());
}

void ReadWholeFile(SettingsRead& read) {
    Append(read.heldLeftovers, PutRightLeftovers(read.path));
    FileHandle file(CreateFileW(read.path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsSet()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            read.outcome = SettingsRead::Outcome::notThere;
        // Other errors, such as a sharing violation, leave the outcome at unreadable, distinct
        // from a missing file.
        return;
    }
    // A device, a pipe or a console may never end: only a file on disk is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), read.path, read.facts)) return;
    // The file a link leads to may have leftovers of its own beside it.
    if (read.facts.throughLink && !read.facts.finalPath.empty() && !SamePath(read.facts.finalPath, read.path))
        Append(read.heldLeftovers, PutRightLeftovers(read.facts.finalPath));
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

}  // namespace

bool ReadWithin(const std::shared_ptr<SettingsRead>& read, DWORD milliseconds) {
    // The thread gets its own heap-held reference, keeping the SettingsRead alive after a caller
    // gives up; the thread frees it, or this function when no thread started.
    auto* shared = new std::shared_ptr<SettingsRead>(read);
    const ThreadHandle thread(CreateThread(nullptr, 0, SettingsReaderThread, shared, 0, nullptr));
    if (!thread.IsSet()) {
        delete shared;
        return false;
    }
    // True means only that the thread ended; `outcome` tells whether the read succeeded.
    return WaitForSingleObject(thread.get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace settings_disk
