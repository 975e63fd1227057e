#include "app/palette_file.h"

#include <commdlg.h>

#include <string>

#include "app/keyboard_focus.h"
#include "app/palette_formats.h"
#include "app/system_libraries.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "settings/replace_file.h"

namespace {

// The dialog's list of formats: description and pattern of each, NUL after
// each, and a second NUL at the end.
std::wstring FilterList() {
    std::wstring filter;
    for (const PaletteFormatChoice& choice : paletteFormatChoices) {
        filter += choice.description;
        filter += L'\0';
        filter += choice.pattern;
        filter += L'\0';
    }
    return filter + L'\0';
}

// The path the user chose in the standard Save As dialog, and the format
// chosen in its list; false when the dialog was cancelled or could not open.
bool AskWhereToSave(std::wstring& path, int& filterIndex) {
    // Loaded once and kept: the dialog's code stays in use while it is open.
    static const HMODULE dialogs = LoadFromSystemFolder(L"comdlg32.dll");
    using GetSaveFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
    const auto getSaveFileName = FunctionOf<GetSaveFileNameFunction>(dialogs, "GetSaveFileNameW");
    if (!getSaveFileName) return false;

    const std::wstring filter = FilterList();
    std::wstring file(32768, L'\0');
    static const std::wstring defaultExtension(
        paletteFormatChoices[0].extension,
        paletteFormatChoices[0].extension + std::char_traits<char16_t>::length(paletteFormatChoices[0].extension));
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = viewer.mainWindow;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = &file[0];
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    {
        // Saved or cancelled, the focus goes back to the control that had it.
        const FocusKept focus(viewer.mainWindow);
        if (!getSaveFileName(&dialog)) return false;
    }
    path.assign(file.c_str());
    filterIndex = static_cast<int>(dialog.nFilterIndex);
    return !path.empty();
}

}  // namespace

void SavePalette() {
    std::wstring path;
    int filterIndex = 1;
    if (!AskWhereToSave(path, filterIndex)) return;
    const std::u16string name(path.begin(), path.end());
    const std::string bytes = PaletteFileBytes(PaletteOf(viewer), PaletteFormatFor(name, filterIndex));
    // A file that could not be written says so, as a paste that takes nothing does.
    if (!WriteFileReplacing(path, bytes)) MessageBeep(MB_OK);
}
