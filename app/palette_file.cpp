#include "app/palette_file.h"

#include <string>

#include "app/app_room.h"
#include "app/keyboard_focus.h"
#include "app/palette_formats.h"
#include "app/save_as_dialog.h"
#include "common/viewer_state.h"
#include "common/owned.h"
#include "settings/file_facts.h"
#include "settings/file_names.h"
#include "settings/long_paths.h"
#include "settings/replace_file.h"
#include "settings/settings_handles.h"
#include "settings/settings_paths.h"

namespace {

// Where the last palette went, which the app room keeps.
PaletteSaveMemory& memory = appRoom.paletteSave;

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// A save's temporary file that a killed wineserver left beside the palette
// file (nobody was left to carry out its delete on close) goes at the next
// save of that file: one under a temporary name exactly as the save spells
// it, a file of one name and no link, whose bytes start as a palette of the
// program's own does. Anything else under such a name stays; so does one
// that another program holds.
void RemoveOwnLeftovers(const std::wstring& path) {
    using namespace settings_disk;
    const size_t separator = path.find_last_of(L'\\');
    if (separator == std::wstring::npos) return;
    const std::wstring folder = path.substr(0, separator + 1), name = path.substr(separator + 1);
    WIN32_FIND_DATAW entry;
    const FileSearch search(FindFirstFileW(ExtendedLengthPath<wchar_t>(path + L".*.tmp").c_str(), &entry));
    if (!search.IsSet()) return;
    do {
        if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        if (!IsTemporaryNameOf<wchar_t>(entry.cFileName, name)) continue;
        const std::wstring leftover = ExtendedLengthPath<wchar_t>(folder + entry.cFileName);
        // Opened without sharing: nobody else has it, and it goes at the close.
        FileHandle file(CreateFileW(leftover.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        FileFacts facts;
        if (!file.IsSet() || GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), leftover, facts) ||
            facts.throughLink || facts.severalNames)
            continue;
        char start[64];
        DWORD read = 0;
        if (!ReadFile(file.get(), start, sizeof start, &read, nullptr) || !StartsLikeOwnPalette({start, read}))
            continue;
        FILE_DISPOSITION_INFO remove = {TRUE};
        SetFileInformationByHandle(file.get(), FileDispositionInfo, &remove, sizeof remove);
    } while (FindNextFileW(search.get(), &entry));
}

}  // namespace

void SavePalette() {
    if (memory.window != viewer.mainWindow) {
        memory = PaletteSaveMemory();
        memory.window = viewer.mainWindow;
    }
    SaveAsChoice choice;
    choice.folder = memory.folder;
    choice.filterIndex = memory.filterIndex;
    choice.fileName = Wide(DefaultPaletteFileName(memory.filterIndex));
    {
        // Saved or cancelled, the focus goes back to the control that had it.
        const FocusKept focus(viewer.mainWindow);
        if (!AskWhereToSave(viewer.mainWindow, choice)) return;
    }
    const std::u16string name(choice.path.begin(), choice.path.end());
    memory.folder = Wide(FolderOfPath(name));
    memory.filterIndex = choice.filterIndex;
    const std::string bytes = PaletteFileBytes(PaletteOf(viewer), PaletteFormatFor(name, choice.filterIndex));
    RemoveOwnLeftovers(choice.path);
    // A file that could not be written says so, as a paste that takes nothing does.
    if (!WriteFileReplacing(choice.path, bytes)) MessageBeep(MB_OK);
}
