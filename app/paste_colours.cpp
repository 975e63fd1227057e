#include "app/paste_colours.h"

#include <algorithm>
#include <string>

#include "app/picked_colours_text.h"
#include "app/refused_paste.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "panel/user_colours.h"

namespace {

// The clipboard's Unicode text up to its first NUL, never read past the end of
// its block, and at most one character longer than a paste takes with every
// character a CR LF, so that a longer text is still seen to be too long. False when there is no text or
// the clipboard is held elsewhere.
bool ReadClipboardText(std::u16string& text) {
    const OpenedClipboard clipboard = OpenClipboardFor(viewer.mainWindow);
    if (!clipboard.IsSet()) return false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return false;
    const auto* units = static_cast<const char16_t*>(GlobalLock(data));
    if (!units) return false;
    const size_t limit = std::min<size_t>(GlobalSize(data) / sizeof(char16_t), 2 * (pastedTextLimit + 1));
    size_t length = 0;
    while (length < limit && units[length] != 0) ++length;
    text.assign(units, length);
    GlobalUnlock(data);
    return true;
}

}  // namespace

bool ClipboardHasText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

void PasteColours() {
    std::u16string text;
    const PastedColours colours =
        ReadClipboardText(text) ? ReadPastedColours(text, viewer.interactionMode) : PastedColours();
    // A palette is one step, however many slots it sets.
    if (!ApplyUserColours(colours)) {
        MessageBeep(MB_OK);
        ShowRefusedPaste(TakingSlot(viewer.interactionMode), text);
    }
}
