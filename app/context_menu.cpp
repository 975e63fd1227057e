#include "app/context_menu.h"

#include "app/command_table.h"
#include "app/context_menu_choice.h"
#include "app/copy_as.h"
#include "app/keyboard_focus.h"
#include "canvas/canvas_room.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "panel/colour_tips.h"

namespace {

bool IsCanvas(HWND window) {
    return window && window == canvasRoom.window;
}

bool IsPanelControl(HWND window) {
    return viewer.controlPanel && window && IsChild(viewer.controlPanel, window);
}

// The window with the keyboard focus where it is one of the program's.
HWND FocusOr(HWND from) {
    const HWND focus = GetFocus();
    const bool ours = focus && (focus == viewer.mainWindow || IsChild(viewer.mainWindow, focus));
    return ours ? focus : from;
}

ContextSource SourceOf(HWND from, int slot) {
    if (slot >= 0) return ContextSource::slotControl;
    if (IsCanvas(from)) return ContextSource::canvas;
    if (from && from == viewer.controlPanel) return ContextSource::panel;
    if (IsPanelControl(from)) return ContextSource::panelControl;
    if (from && from == viewer.mainWindow) return ContextSource::mainWindow;
    return ContextSource::other;
}

// Where a menu opened from the keyboard stands: under the focused control,
// or at the canvas's top left corner.
POINT KeyboardMenuPlace(HWND from, ContextSource source) {
    RECT rect = {};
    GetWindowRect(from, &rect);
    return {rect.left, source == ContextSource::canvas ? rect.top : rect.bottom};
}

void ShowCommandMenu(POINT at) {
    const OwnedMenu menu(CreatePopupMenu());
    InsertCommandItems(menu.get(), 0, CommandMenu::context, viewer.language);
    UpdateCommandItems(menu.get(), 0, CommandMenu::context);
    UINT command;
    {
        const FocusKept focus(viewer.mainWindow);
        command = static_cast<UINT>(TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x,
                                                     at.y, viewer.mainWindow, nullptr));
    }
    // The command runs once the focus is back where the menu found it.
    if (command != 0) Dispatch(command);
}

}  // namespace

bool ShowContextMenu(HWND from, LPARAM point) {
    const bool fromKeyboard = point == -1;
    POINT at = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    // Each window on the way up hands the message on as its own, so that it
    // reaches the main window from the panel whichever control it began in:
    // the keys' menu is for the control with the focus.
    if (fromKeyboard) from = FocusOr(from);
    const int slot = fromKeyboard ? SlotShownByWindow(from) : SlotAtScreenPoint(at);
    const ContextSource source = SourceOf(from, slot);
    switch (ChooseContextMenu(source, fromKeyboard)) {
        case ContextMenuKind::slotNotations:
            ShowSlotCopyMenu(slot, fromKeyboard ? UnderHexText(slot) : at);
            return true;
        case ContextMenuKind::targetNotations:
            ShowSlotCopyMenu(CopyTargetSlot(), UnderHexText(CopyTargetSlot()));
            return true;
        case ContextMenuKind::commands:
            ShowCommandMenu(fromKeyboard ? KeyboardMenuPlace(from, source) : at);
            return true;
        case ContextMenuKind::none:
            break;
    }
    return false;
}
