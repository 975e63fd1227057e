/*
 * Inserts and refreshes the command rows from position 0.
 */
#include "app/window_menu.h"

#include "app/command_table.h"
#include "common/viewer_state.h"

void AddProgramItemsToWindowMenu(HWND window) {
    // FALSE yields the window's own modifiable copy; TRUE would reset it.
    InsertCommandItems(GetSystemMenu(window, FALSE), 0, CommandMenu::window, viewer.language);
    UpdateWindowMenu(window);
}

void UpdateWindowMenu(HWND window) {
    UpdateCommandItems(GetSystemMenu(window, FALSE), 0, CommandMenu::window);
}
