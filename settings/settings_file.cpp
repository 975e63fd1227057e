/*
 * Loads the settings file into the global viewer record and later writes that record back, picking
 * the way to write from what the load found and what lies at the path by then. LoadSettings leaves
 * its findings in settingsState. SaveSettings hands them, with the fresh facts from FactsNow, to
 * ChooseSavePath and follows the answer. A save therefore depends on the load that came before it.
 */
#include "settings/settings_file.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/owned.h"
#include "common/viewer_state.h"
#include "settings/file_facts.h"
#include "settings/leftovers.h"
#include "settings/save_path.h"
#include "settings/save_writers.h"
#include "settings/settings_paths.h"
#include "settings/settings_text.h"
#include "settings/timed_read.h"

using namespace settings_disk;

namespace {

// The settings room's state, from LoadSettings to SaveSettings.
struct SettingsState {
    FoundAtStart found;                       // what start-up found, kept for the save
    std::vector<HeldLeftover> heldLeftovers;  // an earlier save's, held by another program at start-up
};
// Shared by the load, the save and FactsNow without a lock, so these must not run at the same
// time. The reading thread fills a SettingsRead of its own instead.
SettingsState settingsState;

// The file's identity and its line counts mean something only after a successful read; for the
// other outcomes those fields keep their initial values.
FoundAtStart Found(const SettingsRead& read, const SettingsLineCounts& counts) {
    FoundAtStart result;
    switch (read.outcome) {
        case SettingsRead::Outcome::read:
            result.outcome = FoundAtStart::Outcome::read;
            result.countsAsSettingsFile = CountsAsSettingsFile(counts);
            result.volume = read.facts.identity.volume;
            result.index = read.facts.identity.index;
            break;
        case SettingsRead::Outcome::notThere:
            result.outcome = FoundAtStart::Outcome::notThere;
            break;
        case SettingsRead::Outcome::unreadable:
            result.outcome = FoundAtStart::Outcome::unreadable;
            break;
    }
    return result;
}

// What is at the settings path `named` now, and where the file really lies
// (`path`, the target where the name is a link).
SaveFacts FactsNow(const std::wstring& named, std::wstring& path) {
    SaveFacts facts;
    // Set before any return, so that a save still knows where to create a file when nothing is
    // there yet.
    path = named;
    {
        // Asking for no access lets this open succeed beside a program that shares nothing. The
        // backup flag makes a folder open as well, so that it is recognised below by its
        // attribute. The handle closes with this block, before HoldingOf runs.
        FileHandle file(
            CreateFileW(named.c_str(), 0, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file.IsSet()) {
            const DWORD error = GetLastError();
            const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            // A name that is there but leads to nothing is a link leading nowhere.
            if (!missing)
                facts.kind = SaveFacts::Kind::other;
            else if (NameIsTaken(named))
                facts.kind = SaveFacts::Kind::danglingLink;
            return facts;
        }
        FileFacts fileFacts;
        BY_HANDLE_FILE_INFORMATION information;
        // Devices and pipes can be opened by name too, so the type is tested first. A file whose
        // facts cannot be had counts as `other`, just like a folder.
        if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information) ||
            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !FactsOf(file.get(), named, fileFacts)) {
            facts.kind = SaveFacts::Kind::other;
            return facts;
        }
        facts.kind = SaveFacts::Kind::file;
        facts.readOnly = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        facts.throughLink = fileFacts.throughLink;
        facts.severalNames = fileFacts.severalNames;
        facts.isTheProgram = IsTheProgram(fileFacts.identity);
        // Compares volume and index rather than names, because another file may have been put
        // under the same name since start-up.
        facts.sameAsReadAtStart =
            fileFacts.identity == FileIdentity{settingsState.found.volume, settingsState.found.index};
        facts.size = fileFacts.size;
        // From here on the save works on the link's target, so a rename replaces the target and
        // the link itself stays.
        if (facts.throughLink && !fileFacts.finalPath.empty()) path = fileFacts.finalPath;
    }
    const Holding holding = HoldingOf(path);
    facts.held = holding.held;
    facts.othersShareRemoval = holding.sharesRemoval;
    facts.othersShareWriting = holding.sharesWriting;
    return facts;
}

// The old text of the file at `path`, for the name it steps aside under.
std::string OldText(const std::wstring& path) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    std::string bytes;
    if (file.IsSet()) ReadUpToLimit(file.get(), bytes);
    return bytes;
}

}  // namespace

void LoadSettings() {
    // Reset first, so that each early return below leaves no findings of an earlier load.
    settingsState = {};
    const std::wstring path = SettingsFilePath();
    if (path.empty()) return;
    // Shared with the reading thread, which may outlast the wait: the record has to live until
    // both have let go of it.
    const auto read = std::make_shared<SettingsRead>();
    read->path = path;
    // After a timeout the thread may still be writing to the record, so nothing in it is looked
    // at.
    if (!ReadWithin(read, readTimeLimit)) return;
    settingsState.heldLeftovers = read->heldLeftovers;
    // Parsing waits until the whole read has succeeded and runs on the calling thread, so `viewer`
    // never takes values from a partial read.
    const SettingsLineCounts counts = read->outcome == SettingsRead::Outcome::read
                                          ? ReadSettingsTextCounting(viewer, read->bytes)
                                          : SettingsLineCounts{};
    settingsState.found = Found(*read, counts);
}

void SaveSettings() {
    const FoundAtStart& found = settingsState.found;
    // Comes before the returns, so leftovers are dealt with even when this save writes nothing.
    RemoveLeftovers(settingsState.heldLeftovers);
    if (found.outcome == FoundAtStart::Outcome::unreadable) return;
    const std::wstring named = SettingsFilePath();
    if (named.empty()) return;
    std::wstring path;
    const SaveFacts facts = FactsNow(named, path);
    // Assumes that a new file can be made, which shows without touching the disk whether one is
    // needed at all.
    SavePath way = ChooseSavePath(found, facts, NewFileOutcome::made);
    if (way == SavePath::leave) return;
    const std::string bytes = WithCrLfLineEnds(FormatSettingsText(viewer));
    if (way == SavePath::inPlace) {
        WriteInPlace(path, bytes);
        return;
    }
    // The new file carries the old file's marks from its creation on.
    const DWORD attributes = facts.kind == SaveFacts::Kind::file ? GetFileAttributesW(path.c_str()) : 0;
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the mask as all four marks. The
    // read-only bit is left out: 0x23 (read-only, hidden, archive) becomes 0x22.
    const DWORD kept = attributes == INVALID_FILE_ATTRIBUTES
                           ? 0
                           : attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    const std::string oldText = way == SavePath::stepAside ? OldText(path) : std::string();
    TemporaryFile copy(path, bytes, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    // Asked again with the real outcome, the one input that has changed since the first choice.
    way = ChooseSavePath(found, facts, copy.outcome());
    switch (way) {
        // Without the replace flag, a file that appeared after FactsNow makes the rename fail and
        // is not overwritten.
        case SavePath::replace:
            // Where nothing was there, nothing is replaced.
            copy.MoveTo(path, facts.kind == SaveFacts::Kind::none ? 0 : MOVEFILE_REPLACE_EXISTING);
            break;
        case SavePath::stepAside:
            ReplaceFileInUse(copy, path, oldText);
            break;
        case SavePath::inPlace:
            WriteInPlace(path, bytes);
            break;
        case SavePath::leave:
            break;
    }
}
