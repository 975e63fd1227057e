// What each command does and how the menus show it: one table of the menu
// items, in the order the window menu lists them, and one of the keys with
// commands of their own (app/command_table.cpp). The window menu and the
// context menu are built from the same rows; WM_COMMAND, WM_SYSCOMMAND and
// the shortcut keys all end in Dispatch.
#pragma once

#include <windows.h>

#include "app/commands.h"
#include "common/ui_language.h"

// Runs the command; false when it is none of the program's. A window-menu
// command comes with its four low bits cleared; any other with its own id.
bool Dispatch(unsigned command);

// Inserts the rows' items from `position` on: the window menu's, or a context
// menu's, which leaves out the separator above the system's items.
enum class CommandMenu { window, context };
void InsertCommandItems(HMENU menu, UINT position, CommandMenu kind, UiLanguage language);

// Brings the items inserted at `position` up to date as the menu opens: each
// greyed or not as its row asks, each submenu filled anew.
void UpdateCommandItems(HMENU menu, UINT position, CommandMenu kind);

// The shortcut keys of the accelerator table, translated for the main window.
struct ShortcutKeys {
    const ACCEL* keys;
    int count;
};
ShortcutKeys ShortcutKeyTable();
