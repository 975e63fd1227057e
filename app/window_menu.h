// The program's own items at the top of the window menu (Alt+Space), above
// the system's, made from the rows of app/command_table.cpp. Their positions
// have names, so that the code and the tests that address an item by its
// place say which item they mean; each row names its place.
#pragma once

#include <windows.h>

enum class WindowMenuPlace : UINT {
    copy,            // 色をコピー(&O)
    paste,           // 色を貼り付け(&P)
    copyAs,          // 形式を選んでコピー(&F), the submenu of notations
    savePalette,     // パレットを保存(&S)...
    undo,            // 元に戻す(&U)\tCtrl+Z
    redo,            // やり直し(&Y)\tCtrl+Y
    recent,          // 最近の色(&H), the submenu of the recent colours
    takeFromScreen,  // 画面から色を取る(&D)
    findInCube,      // 立方体で探す(&L)
    separator,
    firstSystemItem,
};

inline constexpr UINT PositionOf(WindowMenuPlace place) {
    return static_cast<UINT>(place);
}

// Puts the program's items and a separator above the window menu's standard items.
void AddProgramItemsToWindowMenu(HWND window);

// Brings the items up to date as the window menu opens: the paste item
// greyed while there is no text, the notations showing the current colour.
void UpdateWindowMenu(HWND window);
