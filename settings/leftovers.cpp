#include "settings/leftovers.h"

#include <windows.h>

#include <string_view>

#include "common/owned.h"
#include "settings/file_checksum.h"
#include "settings/file_facts.h"
#include "settings/file_names.h"
#include "settings/leftover_text.h"
#include "settings/settings_handles.h"
#include "settings/settings_paths.h"
#include "settings/settings_text.h"

namespace settings_disk {

namespace {

// `unknown`: held by a program that does not let it be read.
enum class Ours { no, unknown, cutShort, whole };

// What the leftover at `path`, whose name's digits spell `value`, is to us.
Ours Examine(const std::wstring& path, uint32_t value) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    FileFacts facts;
    std::string bytes;
    if (!file.IsSet() && GetLastError() == ERROR_SHARING_VIOLATION) return Ours::unknown;
    if (!file.IsSet() || GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), path, facts) ||
        facts.throughLink || facts.severalNames || facts.size > settingsReadLimit ||
        !ReadUpToLimit(file.get(), bytes) || bytes.size() != facts.size)
        return Ours::no;
    if (IsAsideText(value, bytes, temporaryNameAttempts)) return Ours::whole;
    switch (ClassifyLeftoverText(bytes)) {
        case LeftoverText::whole:
            return Ours::whole;
        case LeftoverText::cutShort:
            return Ours::cutShort;
        case LeftoverText::foreign:
            break;
    }
    return Ours::no;
}

// Removes a leftover of ours, unless another program holds it: opened without
// sharing, it goes once that one handle is closed. False when it is held.
bool RemoveUnheld(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return file.IsSet();
}

struct Leftover {
    std::wstring path;
    uint32_t value;
    FILETIME written;
    Ours ours;
};

// The files beside `path` under its temporary names, as the save spells them.
std::vector<Leftover> LeftoversBeside(const std::wstring& path) {
    std::vector<Leftover> leftovers;
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos) return leftovers;
    const std::wstring folder = path.substr(0, separator + 1);
    const std::wstring name = path.substr(separator + 1);
    WIN32_FIND_DATAW entry;
    const FileSearch search(FindFirstFileW((path + L".*.tmp").c_str(), &entry));
    if (!search.IsSet()) return leftovers;
    do {
        uint32_t value = 0;
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (!IsTemporaryNameOf<wchar_t>(entry.cFileName, name, &value)) continue;
        const std::wstring leftover = folder + entry.cFileName;
        leftovers.push_back({leftover, value, entry.ftLastWriteTime, Examine(leftover, value)});
    } while (FindNextFileW(search.get(), &entry));
    return leftovers;
}

}  // namespace

std::vector<HeldLeftover> PutRightLeftovers(const std::wstring& path) {
    std::vector<Leftover> leftovers = LeftoversBeside(path);
    const Leftover* newest = nullptr;
    for (const Leftover& leftover : leftovers)
        if (leftover.ours == Ours::whole && (!newest || CompareFileTime(&leftover.written, &newest->written) > 0))
            newest = &leftover;
    // Renamed into place where no entry has the settings file's name, and
    // kept should the rename fail.
    if (newest && !NameIsTaken(path)) {
        MoveFileExW(newest->path.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
        leftovers.erase(leftovers.begin() + (newest - leftovers.data()));
    }
    std::vector<HeldLeftover> held;
    for (const Leftover& leftover : leftovers)
        if (leftover.ours == Ours::unknown || (leftover.ours != Ours::no && !RemoveUnheld(leftover.path)))
            held.push_back({leftover.path, leftover.value});
    return held;
}

void RemoveLeftovers(const std::vector<HeldLeftover>& leftovers) {
    for (const HeldLeftover& leftover : leftovers) {
        const Ours ours = Examine(leftover.path, leftover.value);
        if (ours == Ours::whole || ours == Ours::cutShort) RemoveUnheld(leftover.path);
    }
}

}  // namespace settings_disk
