/*
 * Hands text to the clipboard in a movable global block, which the clipboard takes over on
 * success.
 */
#include "app/copy_colours.h"

#include <cstring>

#include "app/picked_colours_text.h"
#include "common/owned.h"
#include "common/viewer_state.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "CF_UNICODETEXT holds UTF-16 code units");

bool CopyTextToClipboard(const std::u16string& text) {
    // The terminating NUL is counted too: a text of 7 units takes (7 + 1) * 2 = 16 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block.IsSet()) return false;
    void* memory = GlobalLock(block.get());
    if (!memory) return false;
    std::memcpy(memory, text.c_str(), bytes);
    GlobalUnlock(block.get());

    // Opened only once the block is filled, so a failed allocation leaves the old contents alone.
    const OpenedClipboard clipboard = OpenClipboardFor(viewer.mainWindow);
    if (!clipboard.IsSet()) return false;
    EmptyClipboard();
    // Once set, the block belongs to the clipboard.
    if (!SetClipboardData(CF_UNICODETEXT, block.get())) return false;
    block.release();
    return true;
}

void CopyPickedColours() {
    CopyTextToClipboard(PickedColoursText(viewer.pickedColors));
}
