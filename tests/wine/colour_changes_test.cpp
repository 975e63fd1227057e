// Undo, redo and the recent colours in the running program: picks and pastes
// undone and redone with the keys and the window menu, the slots shown as
// after a pick, the submenu of recent colours with its keys, and the list in
// the settings file across a restart.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/window_menu.h"
#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "emulated/window_dpi.h"
#include "panel/user_colours.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"
#include "support/colours.h"

namespace {

HMENU WindowMenu() {
    return GetSystemMenu(viewer.mainWindow, FALSE);
}

HMENU RecentMenu() {
    return GetSubMenu(WindowMenu(), static_cast<int>(PositionOf(WindowMenuPlace::recent)));
}

std::wstring ItemText(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

// What the window menu showed while it was open, read from a timer inside its
// loop; the timer then does what the test asks (presses keys, closes it).
struct SeenMenu {
    UINT undoState = 0, redoState = 0;
    std::vector<std::wstring> recent;
    std::vector<UINT> recentStates;
};
SeenMenu seen;
std::function<void()> whileOpen;

VOID CALLBACK ReadMenuAndAct(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    seen = {};
    seen.undoState = GetMenuState(WindowMenu(), PositionOf(WindowMenuPlace::undo), MF_BYPOSITION);
    seen.redoState = GetMenuState(WindowMenu(), PositionOf(WindowMenuPlace::redo), MF_BYPOSITION);
    HMENU recent = RecentMenu();
    for (int i = 0; i < GetMenuItemCount(recent); ++i) {
        seen.recent.push_back(ItemText(recent, static_cast<UINT>(i)));
        seen.recentStates.push_back(GetMenuState(recent, static_cast<UINT>(i), MF_BYPOSITION));
    }
    if (whileOpen) whileOpen();
}

// Opens the window menu as Alt+Space does, with the timer armed.
void WithWindowMenuOpen(std::function<void()> act) {
    whileOpen = std::move(act);
    SetTimer(nullptr, 0, 150, ReadMenuAndAct);
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    for (int round = 0; round < 20; ++round) {
        PumpMessages();
        Sleep(10);
    }
    whileOpen = nullptr;
}

SeenMenu MenuAsShown() {
    WithWindowMenuOpen([] { EndMenu(); });
    return seen;
}

bool Greyed(UINT state) {
    return (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The four slots as the panel shows them: hex texts, brushes and swatches.
std::string Shown() {
    std::string shown;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        const COLORREF colour = ToColorRef(viewer.pickedColors[slot]);
        EXPECT_EQ(BrushColour(viewer.pickedBrushes[slot].get()), colour) << "slot " << slot;
        const int swatch = slot == backgroundSlot ? IDC_SWATCH_FRAME_TOP : ColourSwatchId(slot);
        EXPECT_EQ(ShownColour(swatch), colour) << "slot " << slot;
        shown += HexText(slot) + "|";
    }
    return shown;
}

// Name changes of the panel's hex texts, as an accessibility client hears them.
std::vector<int> namedIds;
void CALLBACK OnNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG, LONG, DWORD, DWORD) {
    if (window && GetParent(window) == viewer.controlPanel) namedIds.push_back(GetDlgCtrlID(window));
}

void PickAt(int x, int y) {
    CanvasPoint(x, y, baseDpi).Send(WM_LBUTTONDOWN, MK_LBUTTON);
    PumpMessages();
}

void Undo() {
    PressKeyWith('Z', {VK_CONTROL});
}

const char* const defaults = "DC DC DC|FA FA FA|AA AA AA|5A 5A 5A|";

class ColourChangesTest : public ProgramTest {};

}  // namespace

// Two picks into colour 2, undone twice with Ctrl+Z and redone with Ctrl+Y
// and Ctrl+Shift+Z; a third Ctrl+Z and Ctrl+Y find nothing and change nothing.
// Each undo is heard as the pick is: a name change of the slot's hex text.
TEST_F(ColourChangesTest, APickUndoneTwiceAndRedoneTwice) {
    ClickPanelButton(IDC_PICK_COLOUR_2);
    PickAt(20, 20);    // the empty canvas, DC DC DC
    PickAt(240, 256);  // the white corner at the centre
    const std::string picked = "DC DC DC|FA FA FA|FF FF FF|5A 5A 5A|";
    ASSERT_EQ(Shown(), picked);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    namedIds.clear();
    const struct {
        const char* what;
        std::function<void()> press;
        std::string shown;
    } steps[] = {
        {"first undo", Undo, "DC DC DC|FA FA FA|DC DC DC|5A 5A 5A|"},
        {"second undo", Undo, defaults},
        {"nothing left to undo", Undo, defaults},
        {"Ctrl+Y", [] { PressKeyWith('Y', {VK_CONTROL}); }, "DC DC DC|FA FA FA|DC DC DC|5A 5A 5A|"},
        {"Ctrl+Shift+Z",
         [] {
             PressKeyWith('Z', {VK_CONTROL, VK_SHIFT});
         },
         picked},
        {"nothing left to redo", [] { PressKeyWith('Y', {VK_CONTROL}); }, picked},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.press();
        PumpMessages();
        EXPECT_EQ(Shown(), step.shown);
    }
    PumpMessages();
    UnhookWinEvent(hook);
    EXPECT_EQ(std::count(namedIds.begin(), namedIds.end(), HexTextId(2)), 4) << "one name change per undo and redo";
    EXPECT_EQ(std::count(namedIds.begin(), namedIds.end(), HexTextId(1)), 0) << "none for a slot left alone";
}

// A pick by key, Enter on the canvas's keyboard dot (at the white centre
// vertex at first), is a step as a click is.
TEST_F(ColourChangesTest, APickByKeyIsUndoneAsAClickIs) {
    SetFocus(CanvasWindow());
    ASSERT_EQ(GetFocus(), CanvasWindow());
    PressKey(VK_RETURN, false);
    ASSERT_EQ(Shown(), "DC DC DC|FF FF FF|AA AA AA|5A 5A 5A|");
    Undo();
    EXPECT_EQ(Shown(), defaults);
    EXPECT_EQ(GetFocus(), CanvasWindow()) << "the focus stays";
}

// A palette sets four slots in one step: one undo brings all four back.
TEST_F(ColourChangesTest, APalettePasteIsUndoneInOneStep) {
    ClickPanelButton(IDC_PICK_COLOUR_1);
    PickAt(20, 20);
    const std::string beforePaste = "DC DC DC|DC DC DC|AA AA AA|5A 5A 5A|";
    ASSERT_EQ(Shown(), beforePaste);
    PutTextOnClipboard(
        L"\u8272\uff11\t#ABCDEF\r\n\u8272\uff12\t#102030\r\n\u8272\uff13\t#FE7F80\r\n\u80cc\u666f\t#010203\r\n");
    PressKeyWith('V', {VK_CONTROL});
    ASSERT_EQ(Shown(), "01 02 03|AB CD EF|10 20 30|FE 7F 80|");
    Undo();
    EXPECT_EQ(Shown(), beforePaste);
    Undo();
    EXPECT_EQ(Shown(), defaults);
    PressKeyWith('Y', {VK_CONTROL});
    PressKeyWith('Y', {VK_CONTROL});
    EXPECT_EQ(Shown(), "01 02 03|AB CD EF|10 20 30|FE 7F 80|");
}

// The window menu's items: their texts, greyed while there is nothing to
// undo or redo, and choosing them undoes and redoes.
TEST_F(ColourChangesTest, TheWindowMenuItemsUndoAndRedo) {
    EXPECT_EQ(ItemText(WindowMenu(), PositionOf(WindowMenuPlace::undo)), L"\u5143\u306b\u623b\u3059(&U)\tCtrl+Z");
    EXPECT_EQ(ItemText(WindowMenu(), PositionOf(WindowMenuPlace::redo)), L"\u3084\u308a\u76f4\u3057(&Y)\tCtrl+Y");
    EXPECT_EQ(ItemText(WindowMenu(), PositionOf(WindowMenuPlace::recent)), L"\u6700\u8fd1\u306e\u8272(&H)");
    SeenMenu menu = MenuAsShown();
    EXPECT_TRUE(Greyed(menu.undoState));
    EXPECT_TRUE(Greyed(menu.redoState));

    ClickPanelButton(IDC_PICK_BACKGROUND);
    PickAt(240, 256);
    menu = MenuAsShown();
    EXPECT_FALSE(Greyed(menu.undoState));
    EXPECT_TRUE(Greyed(menu.redoState));

    WithWindowMenuOpen([] { SendKeyWith('U', {}); });
    EXPECT_EQ(Shown(), defaults) << "the letter U undoes";
    menu = MenuAsShown();
    EXPECT_TRUE(Greyed(menu.undoState));
    EXPECT_FALSE(Greyed(menu.redoState));

    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, redoCommand, 0);
    PumpMessages();
    EXPECT_EQ(Shown(), "FF FF FF|FA FA FA|AA AA AA|5A 5A 5A|") << "the redo item redoes";
}

// The submenu lists the colours that entered a slot, newest first, each once;
// choosing one by its access key puts it into the pick target (colour 1 in
// rotate mode) as one step, and moves it to the front.
TEST_F(ColourChangesTest, TheRecentColoursAreChosenByTheirAccessKeys) {
    SeenMenu menu = MenuAsShown();
    ASSERT_EQ(menu.recent, std::vector<std::wstring>{L"(\u306a\u3057)"});
    EXPECT_TRUE(Greyed(menu.recentStates[0]));

    ClickPanelButton(IDC_PICK_COLOUR_3);
    PickAt(20, 20);    // DC DC DC
    PickAt(240, 256);  // FF FF FF
    PickAt(20, 20);    // DC DC DC again: to the front, once
    menu = MenuAsShown();
    EXPECT_EQ(menu.recent, (std::vector<std::wstring>{L"&1 #DCDCDC\tgainsboro", L"&2 #FFFFFF\twhite"}));
    for (UINT state : menu.recentStates) EXPECT_FALSE(Greyed(state));

    WithWindowMenuOpen([] {
        SendKeyWith('H', {});
        SendKeyWith('2', {});
    });
    EXPECT_EQ(Shown(), "DC DC DC|FA FA FA|AA AA AA|FF FF FF|") << "white into colour 3";
    EXPECT_EQ(MenuAsShown().recent, (std::vector<std::wstring>{L"&1 #FFFFFF\twhite", L"&2 #DCDCDC\tgainsboro"}));
    Undo();
    EXPECT_EQ(Shown(), "DC DC DC|FA FA FA|AA AA AA|DC DC DC|") << "the choice was one step";

    ClickPanelButton(IDC_ROTATE_BUTTON);
    WithWindowMenuOpen([] {
        SendKeyWith('H', {});
        SendKeyWith('1', {});
    });
    EXPECT_EQ(Shown(), "DC DC DC|FF FF FF|AA AA AA|DC DC DC|") << "colour 1 in rotate mode";
}

// The list is saved as H lines after the 17 and read back at the next start,
// where its colours are chosen as before; a start without them has none.
TEST_F(ColourChangesTest, TheRecentColoursOutliveARestart) {
    ClickPanelButton(IDC_PICK_COLOUR_1);
    PickAt(240, 256);  // FF FF FF
    PickAt(20, 20);    // DC DC DC
    ASSERT_EQ(CloseProgram(), 0);
    const std::string saved = ReadSettingsFile();
    const size_t h0 = saved.find("H0=");
    ASSERT_NE(h0, std::string::npos) << saved;
    EXPECT_EQ(saved.substr(h0), "H0=220,220,220\r\nH1=255,255,255\r\n");
    EXPECT_EQ(saved.substr(0, h0).find("H"), std::string::npos);
    EXPECT_NE(saved.rfind("M4=0\r\n", h0), std::string::npos) << "after the 17 lines";

    StartProgram();
    EXPECT_EQ(MenuAsShown().recent, (std::vector<std::wstring>{L"&1 #DCDCDC\tgainsboro", L"&2 #FFFFFF\twhite"}));
    EXPECT_TRUE(Greyed(MenuAsShown().undoState)) << "the history starts empty";
    ClickPanelButton(IDC_PICK_COLOUR_2);
    WithWindowMenuOpen([] {
        SendKeyWith('H', {});
        SendKeyWith('2', {});
    });
    EXPECT_EQ(HexText(2), "FF FF FF");
}

// With no colour taken in, the file is what it always was.
TEST_F(ColourChangesTest, NoColourTakenInLeavesTheFileAsItWas) {
    ClickPanelButton(IDC_PICK_COLOUR_1);
    PickAt(20, 20);
    Undo();
    ASSERT_EQ(CloseProgram(), 0);
    closed_ = true;
    ViewerModel reread;
    ReadSettingsText(reread, ReadSettingsFile());
    EXPECT_EQ(reread.recentColours.count, 1u) << "a pick undone still took its colour in";
    RemoveSettingsFile();
    StartProgram();
    ClickPanelButton(IDC_PICK_COLOUR_1);
    ClickPanelButton(IDC_PICK_COLOUR_2);
    ASSERT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile().find("H0"), std::string::npos);
}

// A recent colour's swatch: measured and drawn at the window's scale, after
// each change of it, its colour inside a frame, nothing outside its square;
// other items are not its.
TEST_F(ColourChangesTest, ARecentColoursSwatchIsDrawnAtTheWindowsScale) {
    for (const int dpi : {ProgramDpi(), 144, 120}) {
        SCOPED_TRACE(dpi);
        if (dpi != viewer.scaled.dpi) {
            EmulateWindowDpi(dpi);
            SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
            PumpMessages();
            EmulateWindowDpi(0);
            ASSERT_EQ(viewer.scaled.dpi, dpi);
        }
        const int side = ScaleLength(12, dpi);
        MEASUREITEMSTRUCT measure = {};
        measure.CtlType = ODT_MENU;
        measure.itemID = RecentColourCommand(3);
        ASSERT_TRUE(SendMessageW(viewer.mainWindow, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)));
        EXPECT_EQ(measure.itemHeight, static_cast<UINT>(side));
        EXPECT_GE(measure.itemWidth, static_cast<UINT>(side));

        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 80);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all = {0, 0, 80, 80};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_MENU;
        draw.itemID = RecentColourCommand(3);
        draw.hDC = dc;
        draw.rcItem = {4, 4, 4 + side + 8, 4 + side + 10};
        draw.itemData = RGB(250, 10, 90);
        EXPECT_TRUE(SendMessageW(viewer.mainWindow, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)));
        const int top = 4 + 5;  // centred in the item's height
        EXPECT_EQ(GetPixel(dc, 4 + side / 2, top + side / 2), RGB(250, 10, 90)) << "the colour inside";
        EXPECT_NE(GetPixel(dc, 4, top), RGB(255, 255, 255)) << "a frame at its corner";
        EXPECT_NE(GetPixel(dc, 4 + side - 1, top + side - 1), RGB(255, 255, 255)) << "and at the opposite one";
        EXPECT_EQ(GetPixel(dc, 4 + side, top + side / 2), RGB(255, 255, 255)) << "nothing right of the square";
        EXPECT_EQ(GetPixel(dc, 4 + side / 2, top + side), RGB(255, 255, 255)) << "nothing below it";
        EXPECT_EQ(GetPixel(dc, 4 + side / 2, top - 1), RGB(255, 255, 255)) << "nothing above it";

        draw.itemID = CopyAsCommand(Notation::hashHex);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SendMessageW(viewer.mainWindow, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        EXPECT_EQ(GetPixel(dc, 4 + side / 2, top + side / 2), RGB(255, 255, 255)) << "another menu's item is not drawn";
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// Ten colours at most, the keys 1 to 9 and then 0; the eleventh pushes the
// oldest out, and 0 chooses the tenth.
TEST_F(ColourChangesTest, TenRecentColoursWithTheKeysOneToNineAndZero) {
    for (int i = 1; i <= 11; ++i) ApplyUserColour(1, {static_cast<uint8_t>(i), 0, 0});
    const SeenMenu menu = MenuAsShown();
    ASSERT_EQ(menu.recent.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const std::wstring key = std::wstring(L"&") + static_cast<wchar_t>(L'0' + (i + 1) % 10);
        EXPECT_EQ(menu.recent[i].substr(0, 2), key);
        wchar_t hex[16];
        swprintf(hex, 16, L" #%02X0000", static_cast<unsigned>(11 - i));
        EXPECT_EQ(menu.recent[i].substr(2, 8), hex);
    }
    ClickPanelButton(IDC_PICK_COLOUR_2);
    WithWindowMenuOpen([] {
        SendKeyWith('H', {});
        SendKeyWith('0', {});
    });
    EXPECT_EQ(HexText(2), "02 00 00") << "the tenth, the oldest kept";
}
