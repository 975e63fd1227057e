// The context menu of every command, for a desktop whose window manager keeps
// Alt+Space: Shift+F10 and the menu key on the canvas, a right click on the
// panel's background or on a button. Its items are the window menu's own,
// with the same letters and shortcuts, and each does what the window menu's
// does, chosen with real keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "app/window_menu.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "support/accessible.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"

namespace {

const std::wstring defaultPalette =
    L"\u8272\uff11\t#FAFAFA\r\n"
    L"\u8272\uff12\t#AAAAAA\r\n"
    L"\u8272\uff13\t#5A5A5A\r\n"
    L"\u80cc\u666f\t#DCDCDC\r\n";

struct SeenItem {
    std::wstring text;
    bool greyed;
    bool opensSubmenu;
    bool operator==(const SeenItem& other) const {
        return text == other.text && greyed == other.greyed && opensSubmenu == other.opensSubmenu;
    }
};

std::vector<SeenItem> ItemsOf(HMENU menu, int count) {
    std::vector<SeenItem> items;
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        items.push_back({text, (state & MF_GRAYED) != 0, GetSubMenu(menu, i) != nullptr});
    }
    return items;
}

// The window menu's own items above its separator, as the window menu has them.
std::vector<SeenItem> WindowMenusOwnItems() {
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    UpdateWindowMenu(viewer.mainWindow);
    return ItemsOf(menu, static_cast<int>(PositionOf(WindowMenuPlace::separator)));
}

// What the popup menu showed while it was open, read from a timer inside its
// loop, which then does what the test asks.
std::vector<SeenItem> seen;
bool anyOpen = false;
std::function<void()> whileOpen;

// A menu the keys left open is closed, so that a failing case cannot hang.
UINT_PTR safetyTimer = 0;
VOID CALLBACK CloseLeftMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    safetyTimer = 0;
    EndMenu();
}

VOID CALLBACK ReadMenuAndAct(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seen.clear();
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    anyOpen = menuWindow && IsWindowVisible(menuWindow);
    HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
    if (menu) seen = ItemsOf(menu, GetMenuItemCount(menu));
    if (whileOpen) whileOpen();
    safetyTimer = SetTimer(nullptr, 0, 2000, CloseLeftMenu);
}

void WithMenuOpen(const std::function<void()>& open, std::function<void()> act) {
    seen.clear();
    anyOpen = false;
    whileOpen = std::move(act);
    SetTimer(nullptr, 0, 150, ReadMenuAndAct);
    open();
    for (int round = 0; round < 20; ++round) {
        PumpMessages();
        Sleep(10);
    }
    whileOpen = nullptr;
    if (safetyTimer) KillTimer(nullptr, safetyTimer);
    safetyTimer = 0;
}

// A point of the panel's background, left of the swatches and above the
// slider's reach, in the panel's client coordinates.
LPARAM PanelBackground() {
    RECT rect = {20, 4, 0, 0};
    MapDialogRect(viewer.controlPanel, &rect);
    POINT at = {rect.left, rect.top};
    HWND under = ChildWindowFromPointEx(viewer.controlPanel, at, CWP_SKIPINVISIBLE);
    EXPECT_EQ(under, viewer.controlPanel) << "no control there";
    return MAKELPARAM(at.x, at.y);
}

void RightClickOnPanelBackground() {
    const LPARAM at = PanelBackground();
    PostMessageW(viewer.controlPanel, WM_RBUTTONDOWN, MK_RBUTTON, at);
    PostMessageW(viewer.controlPanel, WM_RBUTTONUP, 0, at);
    PumpMessages();
}

class ContextMenuTest : public ClipboardProgramTest {};

struct Opening {
    const char* name;
    std::function<void()> open;
};

std::vector<Opening> Openings() {
    return {
        {"Shift+F10 on the canvas",
         [] {
             SetFocus(CanvasWindow());
             PressKeyWith(VK_F10, {VK_SHIFT});
         }},
        {"the menu key on the canvas",
         [] {
             SetFocus(CanvasWindow());
             PressKeyWith(VK_APPS, {});
         }},
        {"a right click on the rotate button",
         [] {
             RECT rect = {};
             GetClientRect(Item(IDC_ROTATE_BUTTON), &rect);
             const LPARAM centre = MAKELPARAM(rect.right / 2, rect.bottom / 2);
             PostMessageW(Item(IDC_ROTATE_BUTTON), WM_RBUTTONDOWN, MK_RBUTTON, centre);
             PostMessageW(Item(IDC_ROTATE_BUTTON), WM_RBUTTONUP, 0, centre);
             PumpMessages();
         }},
        {"a right click on the panel's background", RightClickOnPanelBackground},
    };
}

}  // namespace

// Each way in opens the window menu's own items, greyed as there, with their
// letters and shortcuts; with text on the clipboard and without.
TEST_F(ContextMenuTest, EveryWayInShowsTheWindowMenusOwnItems) {
    for (bool withText : {false, true}) {
        if (withText) {
            PutTextOnClipboard(L"#123456");
        } else {
            ClearClipboard();
        }
        const std::vector<SeenItem> expected = WindowMenusOwnItems();
        // Copy, paste, the notations, the palette, undo, redo, the recent colours,
        // the colour from the screen and the search in the cube.
        ASSERT_EQ(expected.size(), 9u);
        EXPECT_EQ(expected[1].greyed, !withText) << "the paste item";
        EXPECT_TRUE(expected[2].opensSubmenu) << "the notations";
        EXPECT_TRUE(expected[4].greyed && expected[5].greyed) << "undo and redo, with nothing to undo or redo";
        EXPECT_TRUE(expected[6].opensSubmenu) << "the recent colours";
        for (const Opening& opening : Openings()) {
            SCOPED_TRACE(testing::Message() << opening.name << (withText ? ", text on the clipboard" : ""));
            WithMenuOpen(opening.open, [] { EndMenu(); });
            EXPECT_EQ(seen, expected);
        }
    }
}

// Each of the program's items has a letter of its own, so that one key
// always chooses one item, in the window menu and the context menu alike.
TEST_F(ContextMenuTest, NoTwoItemsShareALetter) {
    std::wstring letters;
    for (const SeenItem& item : WindowMenusOwnItems()) {
        const size_t amp = item.text.find(L'&');
        ASSERT_NE(amp, std::wstring::npos) << Narrow(item.text);
        const wchar_t letter = static_cast<wchar_t>(std::towupper(item.text[amp + 1]));
        EXPECT_EQ(letters.find(letter), std::wstring::npos) << Narrow(item.text);
        letters += letter;
    }
}

// The letters choose as in the window menu: O copies, P pastes, F and a digit
// copy in that notation.
TEST_F(ContextMenuTest, TheLettersDoWhatTheWindowMenusDo) {
    struct Case {
        size_t opening;
        std::vector<WORD> keys;
        const wchar_t* clipboardBefore;
        const wchar_t* clipboardAfter;
        const char* hexOfColour1;
    };
    const Case cases[] = {
        {0, {'O'}, L"", defaultPalette.c_str(), "FA FA FA"}, {1, {'F', '3'}, L"", L"rgb(250, 250, 250)", "FA FA FA"},
        {2, {'P'}, L"#123456", L"#123456", "12 34 56"},      {3, {'F', '8'}, L"", L"0x00FAFAFA", "FA FA FA"},
        {3, {'P'}, L"#A0B0C0", L"#A0B0C0", "A0 B0 C0"},
    };
    const std::vector<Opening> openings = Openings();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << openings[c.opening].name << ", key " << static_cast<char>(c.keys[0]));
        SetPickedColour(firstColourSlot, {250, 250, 250});
        ClickPanelButton(IDC_PICK_COLOUR_1);
        PutTextOnClipboard(c.clipboardBefore);
        static std::vector<WORD> keys;
        keys = c.keys;
        WithMenuOpen(openings[c.opening].open, [] {
            for (WORD key : keys) SendKeyWith(key, {});
        });
        EXPECT_FALSE(seen.empty()) << "the menu opened";
        EXPECT_EQ(UnicodeClipboardText(), c.clipboardAfter);
        EXPECT_EQ(HexText(firstColourSlot), c.hexOfColour1);
    }
}

// What stays as it was: a right click on the canvas is the canvas's own, one
// on a swatch or a hex text opens the notations of that slot, and Shift+F10
// on a control of the panel those of the copy target.
TEST_F(ContextMenuTest, TheCanvasTheSlotsAndThePanelsControlsKeepTheirOwnMenus) {
    ClickPanelButton(IDC_PICK_COLOUR_2);
    WithMenuOpen([] { CanvasPoint(20, 20, baseDpi).RightClick(); }, [] { EndMenu(); });
    EXPECT_FALSE(anyOpen) << "no menu over the canvas";
    EXPECT_EQ(viewer.interactionMode, 3) << "the right click moved the target on";

    RECT rect = {};
    GetWindowRect(Item(IDC_HEX_COLOUR_2), &rect);
    static POINT centre;
    centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ScreenToClient(viewer.controlPanel, &centre);
    WithMenuOpen(
        [] {
            PostMessageW(viewer.controlPanel, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
            PostMessageW(viewer.controlPanel, WM_RBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
            PumpMessages();
        },
        [] { EndMenu(); });
    ASSERT_EQ(seen.size(), 8u) << "the notations";
    EXPECT_EQ(seen[0].text.substr(0, 11), L"&1  #AAAAAA");

    for (int control : {IDC_CUT_SLIDER, IDC_ROTATE_BUTTON, IDC_BRIGHTNESS_BOX}) {
        SCOPED_TRACE(control);
        static int focused;
        focused = control;
        WithMenuOpen(
            [] {
                SetFocus(Item(focused));
                PressKeyWith(VK_F10, {VK_SHIFT});
            },
            [] { EndMenu(); });
        ASSERT_EQ(seen.size(), 8u) << "the notations";
        EXPECT_EQ(seen[0].text.substr(0, 11), L"&1  #5A5A5A") << "of the copy target, colour 3";
    }
}

// The commands' menu opened from the keys on the canvas stands at the
// canvas's top left corner, on the canvas, not below it.
TEST_F(ContextMenuTest, TheKeysMenuOnTheCanvasStandsAtItsTopLeftCorner) {
    static RECT menuRect;
    menuRect = {};
    WithMenuOpen(
        [] {
            SetFocus(CanvasWindow());
            PressKeyWith(VK_F10, {VK_SHIFT});
        },
        [] {
            const HWND menuWindow = FindWindowW(L"#32768", nullptr);
            if (menuWindow) GetWindowRect(menuWindow, &menuRect);
            EndMenu();
        });
    ASSERT_TRUE(anyOpen);
    RECT canvas = {};
    GetWindowRect(CanvasWindow(), &canvas);
    EXPECT_EQ(menuRect.left, canvas.left);
    EXPECT_EQ(menuRect.top, canvas.top);
}
