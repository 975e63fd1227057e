#include "app/copy_colours.h"

#include <cstring>
#include <string>

#include "app/picked_colours_text.h"
#include "common/owned.h"
#include "common/viewer_state.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "CF_UNICODETEXT holds UTF-16 code units");

// "色をコピー(&O)\tCtrl+C". Its letter is O: C belongs to the standard Close
// item below it, which Alt+Space, C must keep reaching.
constexpr wchar_t copyItemText[] = L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C";

}  // namespace

void AddCopyItemToWindowMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, copyColoursCommand, copyItemText);
    InsertMenuW(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CopyPickedColours() {
    const std::u16string text = PickedColoursText(viewer.pickedColors);
    const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block.IsSet()) return;
    void* memory = GlobalLock(block.get());
    if (!memory) return;
    std::memcpy(memory, text.c_str(), bytes);
    GlobalUnlock(block.get());

    const OpenedClipboard clipboard = OpenClipboardFor(viewer.mainWindow);
    if (!clipboard.IsSet()) return;
    EmptyClipboard();
    // Once set, the block belongs to the clipboard.
    if (SetClipboardData(CF_UNICODETEXT, block.get())) block.HandOver();
}
