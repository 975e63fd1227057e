/*
 * Copies the colour of one slot to the clipboard as text in one of the numbered notations. The
 * notation menu is made with blank items, filled with texts for one slot's colour, and the command
 * it returns is mapped back to a notation number. Each copy stores its notation in
 * viewer.copyNotation, which the next filling of a menu and the copy without a menu both read.
 */
#include "app/copy_as.h"

#include <string>

#include "app/copy_colours.h"
#include "app/keyboard_focus.h"
#include "app/picked_colours_text.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"

namespace {

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// A stored number outside the known notations falls back to hashHex, so NotationOfNumber is given
// checked numbers.
Notation LastNotation() {
    return IsNotationNumber(viewer.copyNotation) ? NotationOfNumber(viewer.copyNotation) : Notation::hashHex;
}

}  // namespace

int NotationNumberOfCommand(WPARAM command) {
    for (int n = 1; n <= notationCount; ++n) {
        if (command == CopyAsCommand(NotationOfNumber(n))) return n;
    }
    return 0;
}

int CopyTargetSlot() {
    return IsPickMode(viewer.interactionMode) ? viewer.interactionMode : firstColourSlot;
}

HMENU CreateCopyAsMenu() {
    HMENU menu = CreatePopupMenu();
    for (int n = 1; n <= notationCount; ++n) {
        // The blank text is replaced later; FillCopyAsMenu finds the item again by its command id,
        // not by its position.
        AppendMenuW(menu, MF_STRING, CopyAsCommand(NotationOfNumber(n)), L"");
    }
    return menu;
}

void FillCopyAsMenu(HMENU menu, int slot) {
    const Rgb colour = viewer.pickedColors[slot];
    for (int n = 1; n <= notationCount; ++n) {
        const Notation notation = NotationOfNumber(n);
        const std::wstring text = Wide(CopyAsItemText(colour, notation, notation == LastNotation()));
        ModifyMenuW(menu, CopyAsCommand(notation), MF_BYCOMMAND | MF_STRING, CopyAsCommand(notation), text.c_str());
    }
}

void CopyColourAs(int slot, Notation notation) {
    viewer.copyNotation = static_cast<int8_t>(NumberOf(notation));
    CopyTextToClipboard(ColourInNotation(viewer.pickedColors[slot], notation));
}

void CopyInLastNotation() {
    CopyColourAs(CopyTargetSlot(), LastNotation());
}

POINT UnderHexText(int slot) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(viewer.controlPanel, HexTextId(slot)), &rect);
    return {rect.left, rect.bottom};
}

void ShowSlotCopyMenu(int slot, POINT at) {
    const OwnedMenu menu(CreateCopyAsMenu());
    FillCopyAsMenu(menu.get(), slot);
    UINT command;
    {
        const FocusKept focus(viewer.mainWindow);
        // TPM_RETURNCMD returns the chosen id here instead of posting WM_COMMAND, and 0 when the
        // menu is dismissed.
        command = static_cast<UINT>(TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x,
                                                     at.y, viewer.mainWindow, nullptr));
    }
    const int notation = NotationNumberOfCommand(command);
    if (notation != 0) CopyColourAs(slot, NotationOfNumber(notation));
}
