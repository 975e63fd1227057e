#include "app/command_table.h"

#include <string>

#include "app/colour_changes.h"
#include "app/copy_as.h"
#include "app/copy_colours.h"
#include "app/find_in_cube.h"
#include "app/keyboard_focus.h"
#include "app/menu_text.h"
#include "app/palette_file.h"
#include "app/paste_colours.h"
#include "app/screen_picker.h"
#include "app/window_menu.h"
#include "common/viewer_state.h"
#include "panel/user_colours.h"

namespace {

// The items of a submenu: a range of commands 16 apart, what choosing item
// `index` does, and how the submenu is made and brought up to date.
struct Submenu {
    CommandId firstItem;
    int itemCount;
    void (*runItem)(int index);
    HMENU (*create)();
    void (*fill)(HMENU submenu);
};

// One item of the window menu and the context menu. A row is a command
// (`command` and `run`), a submenu (`submenu`) or the separator (no label).
struct CommandRow {
    WindowMenuPlace place;
    MenuLabel label;
    CommandId command;
    void (*run)();
    bool (*enabled)();  // greyed while it answers false; nullptr: always enabled
    Submenu submenu;
};

constexpr CommandRow Item(WindowMenuPlace place, MenuLabel label, CommandId command, void (*run)(),
                          bool (*enabled)() = nullptr) {
    return {place, label, command, run, enabled, {}};
}

constexpr CommandRow SubmenuItem(WindowMenuPlace place, MenuLabel label, Submenu submenu, bool (*enabled)() = nullptr) {
    return {place, label, 0, nullptr, enabled, submenu};
}

constexpr CommandRow Separator(WindowMenuPlace place) {
    return {place, {}, 0, nullptr, nullptr, {}};
}

void CopyTargetAs(int index) {
    CopyColourAs(CopyTargetSlot(), NotationOfNumber(index + 1));
}

void FillCopyAsMenuForTarget(HMENU submenu) {
    FillCopyAsMenu(submenu, CopyTargetSlot());
}

// A new command is a place in WindowMenuPlace, a row here and its handler; a
// shortcut key is a line of shortcutKeys, with a line of keyCommands when the
// key's id is no menu item's.
//
// In the order of their places. Their letters are O, P, F, S, U, Y and H: C, R, M, N
// and X belong to the standard items below, which Alt+Space and the letter
// must keep reaching, and A to the item Wine adds. S is also Size's, which a
// window of fixed size greys, so that the letter is free for the palette;
// standing above Size, the palette item is the one the letter reaches first.
constexpr CommandRow rows[] = {
    Item(WindowMenuPlace::copy, {u"\u8272\u3092\u30b3\u30d4\u30fc", u"Copy colours", u'O', u"Ctrl+C", false},
         copyColoursCommand, CopyPickedColours),
    Item(WindowMenuPlace::paste, {u"\u8272\u3092\u8cbc\u308a\u4ed8\u3051", u"Paste colours", u'P', u"Ctrl+V", false},
         pasteColoursCommand, PasteColours, ClipboardHasText),
    SubmenuItem(WindowMenuPlace::copyAs,
                {u"\u5f62\u5f0f\u3092\u9078\u3093\u3067\u30b3\u30d4\u30fc", u"Copy in a format", u'F', nullptr, false},
                {firstCopyAsCommand, notationCount, CopyTargetAs, CreateCopyAsMenu, FillCopyAsMenuForTarget}),
    Item(WindowMenuPlace::savePalette,
         {u"\u30d1\u30ec\u30c3\u30c8\u3092\u4fdd\u5b58", u"Save palette", u'S', nullptr, true}, savePaletteCommand,
         SavePalette),
    Item(WindowMenuPlace::undo, {u"\u5143\u306b\u623b\u3059", u"Undo", u'U', u"Ctrl+Z", false}, undoCommand, UndoOrBeep,
         CanUndoColourChange),
    Item(WindowMenuPlace::redo, {u"\u3084\u308a\u76f4\u3057", u"Redo", u'Y', u"Ctrl+Y", false}, redoCommand, RedoOrBeep,
         CanRedoColourChange),
    SubmenuItem(WindowMenuPlace::recent, {u"\u6700\u8fd1\u306e\u8272", u"Recent colours", u'H', nullptr, false},
                {firstRecentColourCommand, recentColourItemCount, ChooseRecentColour, CreateRecentColoursMenu,
                 FillRecentColoursMenu}),
    Item(
        WindowMenuPlace::takeFromScreen,
        {u"\u753b\u9762\u304b\u3089\u8272\u3092\u53d6\u308b", u"Take a colour from the screen", u'D', u"Ctrl+D", false},
        takeFromScreenCommand, TakeColourFromScreen),
    Item(WindowMenuPlace::findInCube,
         {u"\u7acb\u65b9\u4f53\u3067\u63a2\u3059", u"Locate in the cube", u'L', u"Ctrl+L", false}, findInCubeCommand,
         FindInCube),
    Separator(WindowMenuPlace::separator),
};
constexpr int rowCount = sizeof rows / sizeof rows[0];

constexpr bool RowsInTheirPlaces() {
    for (int i = 0; i < rowCount; ++i) {
        if (PositionOf(rows[i].place) != static_cast<UINT>(i)) return false;
    }
    return rowCount == static_cast<int>(PositionOf(WindowMenuPlace::firstSystemItem));
}
static_assert(RowsInTheirPlaces(), "one row per place, in the order of the places");

void SwitchPane() {
    OnFocusCommand(viewer.mainWindow, switchPaneCommand);
}
void NextTabStop() {
    OnFocusCommand(viewer.mainWindow, nextTabStopCommand);
}
void PreviousTabStop() {
    OnFocusCommand(viewer.mainWindow, previousTabStopCommand);
}

// The keys whose commands are no menu item's.
struct KeyCommand {
    CommandId command;
    void (*run)();
};
constexpr KeyCommand keyCommands[] = {
    {pasteShortcutCommand, PasteColours},      {copyInLastNotationCommand, CopyInLastNotation},
    {switchPaneCommand, SwitchPane},           {nextTabStopCommand, NextTabStop},
    {previousTabStopCommand, PreviousTabStop}, {undoShortcutCommand, UndoOrBeep},
    {redoShortcutCommand, RedoOrBeep},
};

// Ctrl+C is the copy item's own id, so it comes as that item; the others come
// as the commands above.
const ACCEL shortcutKeys[] = {
    {FCONTROL | FVIRTKEY, 'C', copyColoursCommand},
    {FCONTROL | FVIRTKEY, 'V', pasteShortcutCommand},
    {FCONTROL | FVIRTKEY, 'D', takeFromScreenCommand},
    {FCONTROL | FVIRTKEY, 'L', findInCubeCommand},
    {FCONTROL | FSHIFT | FVIRTKEY, 'C', copyInLastNotationCommand},
    {FVIRTKEY, VK_F6, switchPaneCommand},
    {FSHIFT | FVIRTKEY, VK_F6, switchPaneCommand},
    {FVIRTKEY, VK_TAB, nextTabStopCommand},
    {FSHIFT | FVIRTKEY, VK_TAB, previousTabStopCommand},
    {FCONTROL | FVIRTKEY, 'Z', undoShortcutCommand},
    {FCONTROL | FVIRTKEY, 'Y', redoShortcutCommand},
    {FCONTROL | FSHIFT | FVIRTKEY, 'Z', redoShortcutCommand},
};

bool IsSeparator(const CommandRow& row) {
    return row.label.japanese == nullptr;
}

bool IsSubmenu(const CommandRow& row) {
    return row.submenu.create != nullptr;
}

std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

bool Dispatch(unsigned command) {
    for (const CommandRow& row : rows) {
        if (row.run && command == row.command) {
            row.run();
            return true;
        }
        if (!IsSubmenu(row)) continue;
        const int index = ItemIndexInRange(command, row.submenu.firstItem, row.submenu.itemCount);
        if (index >= 0) {
            row.submenu.runItem(index);
            return true;
        }
    }
    for (const KeyCommand& key : keyCommands) {
        if (command == key.command) {
            key.run();
            return true;
        }
    }
    return false;
}

void InsertCommandItems(HMENU menu, UINT position, CommandMenu kind, UiLanguage language) {
    for (const CommandRow& row : rows) {
        if (IsSeparator(row)) {
            if (kind == CommandMenu::context) continue;
            InsertMenuW(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = Wide(MenuItemText(row.label, language));
        if (IsSubmenu(row)) {
            // The submenu belongs to the menu from here on, which destroys it.
            InsertMenuW(menu, position++, MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(row.submenu.create()), text.c_str());
        } else {
            InsertMenuW(menu, position++, MF_BYPOSITION | MF_STRING, row.command, text.c_str());
        }
    }
}

void UpdateCommandItems(HMENU menu, UINT position, CommandMenu kind) {
    for (const CommandRow& row : rows) {
        if (IsSeparator(row)) {
            if (kind == CommandMenu::window) ++position;
            continue;
        }
        const UINT place = position++;
        if (row.enabled) {
            EnableMenuItem(menu, place, MF_BYPOSITION | (row.enabled() ? MF_ENABLED : MF_GRAYED));
        }
        if (IsSubmenu(row)) row.submenu.fill(GetSubMenu(menu, static_cast<int>(place)));
    }
}

ShortcutKeys ShortcutKeyTable() {
    return {shortcutKeys, static_cast<int>(sizeof shortcutKeys / sizeof shortcutKeys[0])};
}
