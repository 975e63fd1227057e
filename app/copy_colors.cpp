/*
 * Adds a copy item to a window's system menu and puts the picked colours on the clipboard as
 * UTF-16 text. CopyPickedColors fills a GlobalBlock before it opens the clipboard, so a failed
 * allocation leaves the old contents alone. The block's destructor frees the memory on each early
 * return, until HandOver gives up ownership.
 */
#include "app/copy_colors.h"

#include <cstring>
#include <string>

#include "app/opened_clipboard.h"
#include "app/picked_colors_text.h"
#include "common/viewer_state.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "CF_UNICODETEXT holds UTF-16 code units");

// "色をコピー(&C)\tCtrl+C" in Shift-JIS.
constexpr char copyItemText[] = "\x90\x46\x82\xf0\x83\x52\x83\x73\x81\x5b" "(&C)\tCtrl+C";

// A movable global memory block, freed unless it was handed over.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T bytes) : handle_(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalBlock() {
        if (handle_) GlobalFree(handle_);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL get() const { return handle_; }
    void HandOver() { handle_ = nullptr; }

private:
    HGLOBAL handle_;
};

}  // namespace

void AddCopyItemToWindowMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    // Position 0 puts the item above the system's own, and the separator follows at 1.
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, copyColorsCommand, copyItemText);
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CopyPickedColors() {
    const std::u16string text = PickedColorsText(viewer.pickedColors);
    // One unit more for the closing NUL that CF_UNICODETEXT requires: 10 characters take 22 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
    GlobalBlock block(bytes);
    if (!block.get()) return;
    void* memory = GlobalLock(block.get());
    if (!memory) return;
    std::memcpy(memory, text.c_str(), bytes);
    GlobalUnlock(block.get());

    OpenedClipboard clipboard(viewer.mainWindow);
    if (!clipboard.IsOpen()) return;
    EmptyClipboard();
    // Once set, the block belongs to the clipboard.
    if (SetClipboardData(CF_UNICODETEXT, block.get())) block.HandOver();
}
