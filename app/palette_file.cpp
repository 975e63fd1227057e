#include "app/palette_file.h"

#include <string>

#include "app/palette_formats.h"
#include "app/save_as_dialog.h"
#include "common/viewer_state.h"
#include "settings/replace_file.h"

namespace {

// Where the last palette went and in which format, for the next save of this
// run, the main window's life; the first save opens in Documents.
struct PaletteSaveMemory {
    HWND window = nullptr;
    std::wstring folder;
    int filterIndex = 1;
};
PaletteSaveMemory memory;

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

void SavePalette() {
    if (memory.window != viewer.mainWindow) memory = PaletteSaveMemory{viewer.mainWindow};
    SaveAsChoice choice;
    choice.folder = memory.folder;
    choice.filterIndex = memory.filterIndex;
    choice.fileName = Wide(DefaultPaletteFileName(memory.filterIndex));
    if (!AskWhereToSave(viewer.mainWindow, choice)) return;
    const std::u16string name(choice.path.begin(), choice.path.end());
    memory.folder = Wide(FolderOfPath(name));
    memory.filterIndex = choice.filterIndex;
    const std::string bytes = PaletteFileBytes(PaletteOf(viewer), PaletteFormatFor(name, choice.filterIndex));
    // A file that could not be written says so, as a paste that takes nothing does.
    if (!WriteFileReplacing(choice.path, bytes)) MessageBeep(MB_OK);
}
