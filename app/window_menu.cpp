#include "app/window_menu.h"

#include "app/copy_as.h"
#include "app/copy_colours.h"
#include "app/palette_file.h"
#include "app/paste_colours.h"

namespace {

struct ProgramItem {
    WindowMenuPlace place;
    UINT command;  // 0 for the submenu and the separator
    const wchar_t* text;
};

// In the order of their places. Their letters are O, P, F and S: C, R, M, N
// and X belong to the standard items below, which Alt+Space and the letter
// must keep reaching. S is also Size's, which a window of fixed size greys, so
// that the letter is free for the palette; standing above Size, the palette
// item is the one the letter reaches first.
constexpr ProgramItem programItems[] = {
    {WindowMenuPlace::copy, copyColoursCommand, L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C"},
    {WindowMenuPlace::paste, pasteColoursCommand, L"\u8272\u3092\u8cbc\u308a\u4ed8\u3051(&P)\tCtrl+V"},
    {WindowMenuPlace::copyAs, 0, L"\u5f62\u5f0f\u3092\u9078\u3093\u3067\u30b3\u30d4\u30fc(&F)"},
    {WindowMenuPlace::savePalette, savePaletteCommand, L"\u30d1\u30ec\u30c3\u30c8\u3092\u4fdd\u5b58(&S)..."},
    {WindowMenuPlace::separator, 0, nullptr},
};
static_assert(sizeof programItems / sizeof programItems[0] == PositionOf(WindowMenuPlace::firstSystemItem));

HMENU CopyAsMenuOf(HWND window) {
    return GetSubMenu(GetSystemMenu(window, FALSE), static_cast<int>(PositionOf(WindowMenuPlace::copyAs)));
}

}  // namespace

void AddProgramItemsToWindowMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    for (const ProgramItem& item : programItems) {
        const UINT position = PositionOf(item.place);
        if (item.place == WindowMenuPlace::separator) {
            InsertMenuW(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        } else if (item.place == WindowMenuPlace::copyAs) {
            // The menu belongs to the window menu from here on, which destroys it.
            InsertMenuW(menu, position, MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(CreateCopyAsMenu()), item.text);
        } else {
            InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, item.command, item.text);
        }
    }
    UpdateWindowMenu(window);
}

void UpdateWindowMenu(HWND window) {
    UpdatePasteItem(window);
    FillCopyAsMenu(CopyAsMenuOf(window), CopyTargetSlot());
}
