#include "app/window_menu.h"

#include "app/command_table.h"

void AddProgramItemsToWindowMenu(HWND window) {
    InsertCommandItems(GetSystemMenu(window, FALSE), 0, CommandMenu::window, UiLanguage::japanese);
    UpdateWindowMenu(window);
}

void UpdateWindowMenu(HWND window) {
    UpdateCommandItems(GetSystemMenu(window, FALSE), 0, CommandMenu::window);
}
