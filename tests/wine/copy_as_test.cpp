// Copying one colour in a chosen notation: the window menu's submenu with
// real keys, its commands, the context menus of the swatches and hex texts
// (right click, Shift+F10), Ctrl+Shift+C in the notation chosen last and its
// place in the settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/copy_as.h"
#include "app/window_menu.h"
#include "common/colour_notations.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"

namespace {

const std::wstring palette =
    L"\u8272\uff11\t#FAFAFA\r\n"
    L"\u8272\uff12\t#AAAAAA\r\n"
    L"\u8272\uff13\t#5A5A5A\r\n"
    L"\u80cc\u666f\t#DCDCDC\r\n";

// The default colours' texts in the eight notations, by slot (background,
// colours 1 to 3).
const std::vector<std::vector<std::wstring>> defaultTexts = {
    {L"#DCDCDC", L"DCDCDC", L"rgb(220, 220, 220)", L"220, 220, 220", L"hsl(0, 0%, 86%)", L"oklch(89.45% 0.0000 0.00)",
     L"0.863, 0.863, 0.863", L"0x00DCDCDC"},
    {L"#FAFAFA", L"FAFAFA", L"rgb(250, 250, 250)", L"250, 250, 250", L"hsl(0, 0%, 98%)", L"oklch(98.51% 0.0000 0.00)",
     L"0.980, 0.980, 0.980", L"0x00FAFAFA"},
    {L"#AAAAAA", L"AAAAAA", L"rgb(170, 170, 170)", L"170, 170, 170", L"hsl(0, 0%, 67%)", L"oklch(73.80% 0.0000 0.00)",
     L"0.667, 0.667, 0.667", L"0x00AAAAAA"},
    {L"#5A5A5A", L"5A5A5A", L"rgb(90, 90, 90)", L"90, 90, 90", L"hsl(0, 0%, 35%)", L"oklch(46.76% 0.0000 0.00)",
     L"0.353, 0.353, 0.353", L"0x005A5A5A"},
};

HMENU WindowMenu() {
    return GetSystemMenu(viewer.mainWindow, FALSE);
}

HMENU CopyAsMenu() {
    return GetSubMenu(WindowMenu(), static_cast<int>(PositionOf(WindowMenuPlace::copyAs)));
}

std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// What a menu showed while it was open, read from a timer inside its loop;
// the timer then does what the test asks (presses keys, closes the menu).
std::vector<std::wstring> seenItems;
HMENU (*menuToRead)() = nullptr;
std::function<void()> whileOpen;

VOID CALLBACK ReadMenuAndAct(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seenItems.clear();
    if (menuToRead) {
        HMENU menu = menuToRead();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) seenItems.push_back(ItemText(menu, static_cast<UINT>(i)));
    }
    if (whileOpen) whileOpen();
}

// Runs `open`, which opens a menu, with the timer armed.
void WithMenuOpen(void (*open)(), HMENU (*read)(), std::function<void()> act) {
    menuToRead = read;
    whileOpen = std::move(act);
    SetTimer(nullptr, 0, 150, ReadMenuAndAct);
    open();
    for (int round = 0; round < 20; ++round) {
        PumpMessages();
        Sleep(10);
    }
    whileOpen = nullptr;
}

void OpenWindowMenu() {
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

// The popup menu the program is tracking, as the system's menu window class.
HMENU TrackedPopup() {
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    return menuWindow ? reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
}

std::vector<std::wstring> ItemsFor(int slot, int marked) {
    std::vector<std::wstring> items;
    for (int n = 1; n <= notationCount; ++n) {
        std::wstring item = L"&" + std::to_wstring(n) + L"  " + defaultTexts[slot][n - 1];
        if (n == marked) item += L"\tCtrl+Shift+C";
        items.push_back(item);
    }
    return items;
}

// The centre of a panel control, in the panel's client coordinates.
LPARAM CentreInPanel(int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(viewer.controlPanel, id), &rect);
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ScreenToClient(viewer.controlPanel, &centre);
    return MAKELPARAM(centre.x, centre.y);
}

class CopyAsTest : public ClipboardProgramTest {};

}  // namespace

TEST_F(CopyAsTest, TheSubmenuSitsUnderThePasteItemWithItsLetter) {
    HMENU menu = WindowMenu();
    EXPECT_EQ(ItemText(menu, PositionOf(WindowMenuPlace::copyAs)),
              L"\u5f62\u5f0f\u3092\u9078\u3093\u3067\u30b3\u30d4\u30fc(&F)");  // 形式を選んでコピー(&F)
    ASSERT_NE(CopyAsMenu(), nullptr);
    EXPECT_EQ(GetMenuItemCount(CopyAsMenu()), notationCount);
    for (int n = 1; n <= notationCount; ++n) {
        const UINT id = GetMenuItemID(CopyAsMenu(), n - 1);
        EXPECT_EQ(id % 16, 0u) << "a window-menu id";
        EXPECT_LT(id, 0xF000u);
    }
}

// The items show what they copy, for the current target, as the menu opens.
TEST_F(CopyAsTest, TheItemsShowTheTargetsColourInEachNotation) {
    struct Case {
        int button;
        int slot;
    };
    const Case cases[] = {
        {IDC_PICK_COLOUR_2, 2},
        {IDC_PICK_BACKGROUND, backgroundSlot},
        {IDC_PICK_COLOUR_3, 3},
        {IDC_ROTATE_BUTTON, 1},  // colour 1 while the rotate mode is on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        ClickPanelButton(c.button);
        WithMenuOpen(OpenWindowMenu, CopyAsMenu, [] { EndMenu(); });
        EXPECT_EQ(seenItems, ItemsFor(c.slot, 1));
    }
}

// F and a digit, as real keys in the open window menu, copy in that notation
// and make it the one that Ctrl+Shift+C copies in, which the items then mark.
TEST_F(CopyAsTest, FAndADigitInTheWindowMenuCopyInThatNotation) {
    ClickPanelButton(IDC_PICK_COLOUR_3);
    SetFocus(viewer.mainWindow);
    for (int n : {3, 8, 5}) {
        SCOPED_TRACE(n);
        ClearClipboard();
        static WORD digit;
        digit = static_cast<WORD>('0' + n);
        WithMenuOpen(OpenWindowMenu, nullptr, [] {
            SendKeyWith('F', {});
            SendKeyWith(digit, {});
        });
        EXPECT_EQ(UnicodeClipboardText(), defaultTexts[3][n - 1]);
        EXPECT_EQ(viewer.copyNotation, n);
        WithMenuOpen(OpenWindowMenu, CopyAsMenu, [] { EndMenu(); });
        EXPECT_EQ(seenItems, ItemsFor(3, n));
    }
    // The standard letter C still closes the window.
    WithMenuOpen(OpenWindowMenu, nullptr, [] { SendKeyWith('C', {}); });
    for (int round = 0; round < 50 && IsWindow(viewer.mainWindow); ++round) {
        PumpMessages();
        Sleep(10);
    }
    EXPECT_FALSE(IsWindow(viewer.mainWindow));
    closed_ = true;
    ViewerModel saved;
    ReadSettingsText(saved, ReadSettingsFile());
    EXPECT_EQ(saved.copyNotation, 5) << "the notation chosen last is saved";
}

TEST_F(CopyAsTest, EachCommandCopiesItsTextAndChangesNothingElse) {
    ClickPanelButton(IDC_PICK_BACKGROUND);
    for (int n = 1; n <= notationCount; ++n) {
        SCOPED_TRACE(n);
        const std::string texts = HexText(0) + HexText(1) + HexText(2) + HexText(3);
        RedrawProbe probe;
        probe.Arm();
        SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, GetMenuItemID(CopyAsMenu(), n - 1), 0);
        PumpMessages();
        EXPECT_EQ(UnicodeClipboardText(), defaultTexts[backgroundSlot][n - 1]);
        EXPECT_EQ(probe.Result(), Redraw::None);
        EXPECT_EQ(HexText(0) + HexText(1) + HexText(2) + HexText(3), texts);
    }
}

// Ctrl+Shift+C copies the target's colour in the notation chosen last, #RRGGBB
// before any was; Ctrl+C still copies the four lines.
TEST_F(CopyAsTest, CtrlShiftCCopiesInTheNotationChosenLast) {
    SetFocus(CanvasWindow());
    PressKeyWith('C', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(UnicodeClipboardText(), L"#FAFAFA");
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, GetMenuItemID(CopyAsMenu(), NumberOf(Notation::unitList) - 1), 0);
    ClickPanelButton(IDC_PICK_COLOUR_2);
    SetFocus(GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER));
    ClearClipboard();
    PressKeyWith('C', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(UnicodeClipboardText(), L"0.667, 0.667, 0.667");
    PressKeyWith('C', {VK_CONTROL});
    EXPECT_EQ(UnicodeClipboardText(), palette);
    PressKeyWith('C', {VK_SHIFT});
    EXPECT_EQ(UnicodeClipboardText(), palette) << "Shift+C alone copies nothing";
}

TEST_F(CopyAsTest, TheNotationComesFromTheSettingsFile) {
    closed_ = true;
    ASSERT_EQ(CloseProgram(), 0);
    WriteSettingsFile(ReadSettingsFile() + "M5=5\r\n");
    StartProgram();
    closed_ = false;
    ASSERT_EQ(viewer.copyNotation, 5);
    SetForegroundWindow(viewer.mainWindow);
    SetFocus(viewer.mainWindow);
    PressKeyWith('C', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(UnicodeClipboardText(), L"hsl(0, 0%, 98%)");
}

// A right click on a swatch or a hex text opens the list for that slot's
// colour; a digit chooses.
TEST_F(CopyAsTest, ARightClickOnASwatchOrHexTextOpensItsSlotsList) {
    struct Case {
        int control;
        int slot;
        int digit;
    };
    const Case cases[] = {
        {IDC_COLOUR_SWATCH_1, 1, 3},  {IDC_COLOUR_SWATCH_2, 2, 4},   {IDC_COLOUR_SWATCH_3, 3, 8},
        {IDC_SWATCH_FRAME_TOP, 0, 2}, {IDC_SWATCH_FRAME_LEFT, 0, 6}, {IDC_HEX_COLOUR_2, 2, 1},
        {IDC_HEX_BACKGROUND, 0, 7},   {IDC_HEX_COLOUR_3, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << c.control);
        ClearClipboard();
        static int digit;
        digit = c.digit;
        static LPARAM at;
        at = CentreInPanel(c.control);
        WithMenuOpen(
            [] {
                PostMessageW(viewer.controlPanel, WM_RBUTTONDOWN, MK_RBUTTON, at);
                PostMessageW(viewer.controlPanel, WM_RBUTTONUP, 0, at);
                PumpMessages();
            },
            TrackedPopup, [] { SendKeyWith(static_cast<WORD>('0' + digit), {}); });
        ASSERT_EQ(seenItems.size(), static_cast<size_t>(notationCount)) << "the list opened";
        for (int n = 1; n <= notationCount; ++n) {
            EXPECT_EQ(seenItems[n - 1].substr(0, seenItems[n - 1].find(L'\t')), ItemsFor(c.slot, 0)[n - 1]);
        }
        EXPECT_EQ(UnicodeClipboardText(), defaultTexts[c.slot][c.digit - 1]);
        EXPECT_EQ(viewer.copyNotation, c.digit);
    }
    EXPECT_EQ(viewer.interactionMode, 1) << "the pick target stays";
}

// Shift+F10 and the menu key on the main window open the list for the copy
// target (on the canvas and the panel they open every command, see
// context_menu_test); a right click on the canvas opens none and still moves
// the target on.
TEST_F(CopyAsTest, ShiftF10AndTheMenuKeyOpenTheTargetsList) {
    ClickPanelButton(IDC_PICK_COLOUR_3);
    struct Case {
        const char* keys;
        HWND focus;
        WORD key;
        std::initializer_list<WORD> held;
    };
    const Case cases[] = {
        {"Shift+F10 on the main window", viewer.mainWindow, VK_F10, {VK_SHIFT}},
        {"the menu key on the main window", viewer.mainWindow, VK_APPS, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearClipboard();
        SetFocus(c.focus);
        static const Case* current;
        current = &c;
        WithMenuOpen([] { PressKeyWith(current->key, current->held); }, TrackedPopup, [] { SendKeyWith('2', {}); });
        ASSERT_EQ(seenItems.size(), static_cast<size_t>(notationCount)) << "the list opened";
        EXPECT_EQ(UnicodeClipboardText(), L"5A5A5A");
    }

    ClearClipboard();
    seenItems = {L"not read"};
    WithMenuOpen([] { CanvasPoint(test_geometry::emptyCanvas, baseDpi).RightClick(); }, TrackedPopup,
                 [] { EndMenu(); });
    EXPECT_TRUE(seenItems.empty()) << "no menu over the canvas";
    EXPECT_EQ(UnicodeClipboardText(), L"");
    EXPECT_NE(viewer.interactionMode, 3) << "the right click moved the target on";
}
