// Pasting colours: Ctrl+V pressed as keyboard input with the focus on
// different windows, the window-menu item and its state as the menu opens,
// texts that are not taken, a clipboard that another thread holds open, and
// the copied text pasted back. Each paste is checked on the record, the panel's
// texts, the brushes and the swatches on the screen.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/window_menu.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "support/clipboard.h"
#include "support/colours.h"

namespace {

// The four slots: background, colours 1 to 3.
using Colours = std::array<Rgb, pickSlotCount>;
// The order is that of the slots, background first, whereas the copied text lists the background
// last. These are the colours after a start without a settings file.
constexpr Colours defaults = {{{220, 220, 220}, {250, 250, 250}, {170, 170, 170}, {90, 90, 90}}};

// The labels 色１ 色２ 色３ 背景, and 色1 色2 色3 with ASCII digits.
const std::wstring colour1 = L"\u8272\uff11";
const std::wstring colour2 = L"\u8272\uff12";
const std::wstring colour3 = L"\u8272\uff13";
const std::wstring background = L"\u80cc\u666f";
const std::wstring asciiColour1 =
    L"\u8272"
    L"1";
const std::wstring asciiColour2 =
    L"\u8272"
    L"2";
const std::wstring asciiColour3 =
    L"\u8272"
    L"3";

// The longest text a paste takes.
constexpr size_t longestPaste = 4096;

// The result is a copy, so it still holds the old colours after a paste has changed the record.
Colours CurrentColours() {
    Colours colours;
    for (int slot = 0; slot < pickSlotCount; ++slot) colours[slot] = viewer.pickedColors[slot];
    return colours;
}

// "#RRGGBB"
std::wstring ColourText(Rgb colour) {
    wchar_t text[16];
    wsprintfW(text, L"#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

HMENU WindowMenu() {
    // FALSE returns the window's own menu with the items added to it. TRUE would reset it to the
    // standard menu and lose them.
    return GetSystemMenu(viewer.mainWindow, FALSE);
}

constexpr UINT pasteItemPosition = PositionOf(WindowMenuPlace::paste);

void PressCtrlV() {
    PressKey('V', true);
}

void ChoosePasteItem() {
    // The command is looked up by the item's position and sent without opening the menu. It thus
    // reaches the window even at times when the open menu would show the item greyed.
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, GetMenuItemID(WindowMenu(), pasteItemPosition), 0);
    PumpMessages();
}

// The paste item's state as the open window menu shows it: the menu is opened
// as Alt+Space opens it, read from a timer while its loop runs, and closed.
UINT seenPasteItemState;

VOID CALLBACK ReadPasteItemAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer repeats until it is killed, so it is stopped first. EndMenu then ends the menu's
    // own loop, which lets the blocked SendMessage in the caller return.
    KillTimer(nullptr, timer);
    seenPasteItemState = GetMenuState(WindowMenu(), pasteItemPosition, MF_BYPOSITION);
    EndMenu();
}

UINT PasteItemStateWhileTheMenuIsOpen() {
    // This value stays if the timer did not run, and GetMenuState gives the same one for an item
    // that does not exist, so the caller can treat both as a failure.
    seenPasteItemState = static_cast<UINT>(-1);
    // The timer has to be set before the menu opens, because the SendMessage below does not return
    // until the menu is closed. The menu's loop dispatches the timer in the meantime.
    SetTimer(nullptr, 0, 100, ReadPasteItemAndCloseMenu);
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    PumpMessages();
    return seenPasteItemState;
}

class PasteColoursTest : public ClipboardProgramTest {
protected:
    // Runs a paste and expects the four slots to hold `expected` afterwards, in
    // the record, the texts, the brushes and the swatches on the screen, and
    // nothing else to change: no other setting, not the focus, no frame drawn.
    void ExpectPaste(void (*paste)(), const Colours& expected) {
        ViewerModel wanted = viewer;
        for (int slot = 0; slot < pickSlotCount; ++slot) {
            // Each colour that enters a slot comes to the front of the recent colours.
            if (!SameRgb(wanted.pickedColors[slot], expected[slot]))
                AddRecentColour(wanted.recentColours, expected[slot]);
            wanted.pickedColors[slot] = expected[slot];
        }
        HWND focus = GetFocus();
        RedrawProbe probe;
        probe.Arm();
        paste();
        PumpMessages();
        EXPECT_EQ(probe.Result(), Redraw::None);
        EXPECT_EQ(GetFocus(), focus) << "the focus stays where it was";
        EXPECT_EQ(FormatSettingsText(viewer), FormatSettingsText(wanted));
        for (int slot = 0; slot < pickSlotCount; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot);
            const COLORREF colour = ToColorRef(expected[slot]);
            EXPECT_EQ(HexText(slot), HexOf(colour));
            EXPECT_EQ(BrushColour(viewer.pickedBrushes[slot].get()), colour);
            if (slot == backgroundSlot) {
                for (int bar = IDC_SWATCH_FRAME_TOP; bar <= IDC_SWATCH_FRAME_BOTTOM; ++bar) {
                    EXPECT_EQ(ShownColour(bar), colour) << "swatch frame bar " << bar;
                }
            } else {
                EXPECT_EQ(ShownColour(ColourSwatchId(slot)), colour) << "swatch";
            }
        }
    }
    void ExpectNothingPastedBy(void (*paste)()) { ExpectPaste(paste, CurrentColours()); }
};

}  // namespace

TEST_F(PasteColoursTest, TheWindowMenuHasThePasteItemUnderTheCopyItem) {
    HMENU menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    const UINT id = GetMenuItemID(menu, pasteItemPosition);
    // In a system command the low four bits belong to Windows and values from 0xF000 up are its
    // own commands. An added item therefore needs a multiple of 16 below that.
    EXPECT_EQ(id % 16, 0u);
    EXPECT_LT(id, 0xF000u);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetMenuItemID(menu, PositionOf(WindowMenuPlace::copy))) << "the copy item's command";
    wchar_t text[64] = {};
    GetMenuStringW(menu, pasteItemPosition, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"\u8272\u3092\u8cbc\u308a\u4ed8\u3051(&P)\tCtrl+V");
    EXPECT_EQ(pasteItemPosition, PositionOf(WindowMenuPlace::copy) + 1) << "right under the copy item";
    EXPECT_TRUE(GetMenuState(menu, PositionOf(WindowMenuPlace::separator), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, PositionOf(WindowMenuPlace::firstSystemItem)), static_cast<UINT>(SC_RESTORE))
        << "the standard items follow";
}

TEST_F(PasteColoursTest, CtrlVPastesWhereverTheFocusIs) {
    struct Case {
        const char* where;
        HWND window;
        std::wstring text;
        Colours expected;
    };
    // The cases build on each other: a slot that a text does not name keeps the colour from the
    // case before, so their order matters. They also vary the form: full-width and ASCII label
    // digits, tab, space and ideographic space, a missing #, lower case and a missing line end.
    const Case cases[] = {
        {"main window",
         viewer.mainWindow,
         colour1 + L"\t#ABCDEF\r\n" + colour2 + L"\t#102030\r\n" + colour3 + L"\t#FE7F80\r\n" + background +
             L"\t#010203\r\n",
         {{{1, 2, 3}, {0xAB, 0xCD, 0xEF}, {0x10, 0x20, 0x30}, {0xFE, 0x7F, 0x80}}}},
        {"canvas",
         CanvasWindow(),
         L"  #0a0B0c \r\n",
         {{{1, 2, 3}, {10, 11, 12}, {0x10, 0x20, 0x30}, {0xFE, 0x7F, 0x80}}}},
        {"cut slider",
         Item(IDC_CUT_SLIDER),
         asciiColour3 + L"\u3000ffeedd\n" + background + L" #123456\n",
         {{{0x12, 0x34, 0x56}, {10, 11, 12}, {0x10, 0x20, 0x30}, {0xFF, 0xEE, 0xDD}}}},
        {"granularity box",
         Item(IDC_GRANULARITY_BOX),
         colour2 + L"\t654321",
         {{{0x12, 0x34, 0x56}, {10, 11, 12}, {0x65, 0x43, 0x21}, {0xFF, 0xEE, 0xDD}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The clipboard is filled before the focus is set, so the window under test has the focus
        // when the keys are pressed.
        PutTextOnClipboard(c.text);
        SetFocus(c.window);
        ASSERT_EQ(GetFocus(), c.window);
        ExpectPaste(PressCtrlV, c.expected);
        EXPECT_EQ(UnicodeClipboardText(), c.text) << "the clipboard keeps its text";
    }
}

TEST_F(PasteColoursTest, AColourAloneGoesIntoTheSlotOfThePickModeAndColour1InRotateMode) {
    struct Case {
        int button;
        int slot;
        Rgb colour;
    };
    const Case cases[] = {
        {IDC_PICK_BACKGROUND, backgroundSlot, {1, 2, 3}},
        {IDC_PICK_COLOUR_1, 1, {4, 5, 6}},
        {IDC_PICK_COLOUR_2, 2, {7, 8, 9}},
        {IDC_PICK_COLOUR_3, 3, {10, 11, 12}},
        {IDC_ROTATE_BUTTON, firstColourSlot, {13, 14, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        ClickPanelButton(c.button);
        PutTextOnClipboard(ColourText(c.colour));
        Colours expected = CurrentColours();
        if (c.slot >= 0) expected[c.slot] = c.colour;
        ExpectPaste(PressCtrlV, expected);
    }
}

TEST_F(PasteColoursTest, ChoosingTheWindowMenuItemPastes) {
    PutTextOnClipboard(background + L"\t#FF0000\r\n" + colour3 + L"\t#00FF00\r\n");
    // Lines may come in another order than the copy writes them, and slots without a line keep
    // their colours.
    ExpectPaste(ChoosePasteItem, {{{255, 0, 0}, defaults[1], defaults[2], {0, 255, 0}}});
    PutTextOnClipboard(L"#0000FF");
    // A colour without a label goes into the pick target's slot, which is colour 1 after the
    // start.
    ExpectPaste(ChoosePasteItem, {{{255, 0, 0}, {0, 0, 255}, defaults[2], {0, 255, 0}}});
}

TEST_F(PasteColoursTest, WhatIsNotAColourOrAPaletteChangesNothing) {
    // The colour takes 7 characters and the spaces fill the rest, so the text is exactly 4096
    // long. The trailing spaces do not spoil it as a colour, which leaves the length as the
    // deciding point.
    const std::wstring longest = L"#123456" + std::wstring(longestPaste - 7, L' ');
    struct Case {
        const char* name;
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"other text", [] { PutTextOnClipboard(L"hello"); }},
        {"a label twice", [] { PutTextOnClipboard(colour1 + L"\t#FFFFFF\r\n" + colour1 + L"\t#000000\r\n"); }},
        {"a bad colour", [] { PutTextOnClipboard(colour1 + L"\t#FFFFFF\r\n" + colour2 + L"\t#FFFFF\r\n"); }},
        {"one character too many", [&] { PutTextOnClipboard(longest + L" "); }},
        {"an empty clipboard", [] { ClearClipboard(); }},
        {"no text, only data of another format",
         [] { PutOnClipboard(RegisterClipboardFormatA("Tintbox test data"), "#123456", 8); }},
    };
    // In the case with a bad colour the first line is valid, yet nothing is taken: a palette is
    // applied whole or not at all. The data in the other format even spells a colour, so there it
    // is the format that decides.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        ExpectNothingPastedBy(PressCtrlV);
        ExpectNothingPastedBy(ChoosePasteItem);
    }
    // This is the counterpart to the case with one character more: the same colour at exactly the
    // limit is accepted.
    PutTextOnClipboard(longest);
    ExpectPaste(PressCtrlV, {{defaults[0], {0x12, 0x34, 0x56}, defaults[2], defaults[3]}});
}

TEST_F(PasteColoursTest, ThePasteItemIsGreyedWhileTheClipboardHoldsNoText) {
    struct Case {
        const char* name;
        void (*fill)();
        bool greyed;
    };
    // The item depends on whether there is text, not on whether that text is a colour, so "hello"
    // leaves it enabled. ANSI text counts too, because Windows supplies the Unicode form itself.
    const Case cases[] = {
        {"Unicode text", [] { PutTextOnClipboard(L"hello"); }, false},
        {"an empty clipboard", [] { ClearClipboard(); }, true},
        {"ANSI text only", [] { PutOnClipboard(CF_TEXT, "#123456", 8); }, false},
        {"data of another format only",
         [] { PutOnClipboard(RegisterClipboardFormatA("Tintbox test data"), "#123456", 8); }, true},
        {"text again", [] { PutTextOnClipboard(L"#123456"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        const UINT state = PasteItemStateWhileTheMenuIsOpen();
        // Without this check, the bits of the failure value would read as greyed and let the
        // greyed cases pass.
        ASSERT_NE(state, static_cast<UINT>(-1)) << "the window menu did not open";
        EXPECT_EQ((state & MF_GRAYED) != 0, c.greyed);
        EXPECT_TRUE(IsWindow(viewer.mainWindow));
    }
    // ANSI text is pasted as well, through the system's Unicode form of it.
    PutOnClipboard(CF_TEXT, "#123456", 8);
    ExpectPaste(PressCtrlV, {{defaults[0], {0x12, 0x34, 0x56}, defaults[2], defaults[3]}});
}

TEST_F(PasteColoursTest, AClipboardHeldElsewherePastesNothingUntilItIsFree) {
    const std::wstring palette = background + L"\t#0000FF\r\n";
    HWND main = viewer.mainWindow;
    {
        // The inner block limits how long the clipboard is held: the holder's destruction at its
        // end frees it for the paste that follows.
        ClipboardHolder holder(palette);
        ASSERT_TRUE(holder.holding());
        ASSERT_FALSE(OpenClipboard(main)) << "the clipboard is not held";
        SetFocus(main);
        ExpectNothingPastedBy(PressCtrlV);
        ExpectNothingPastedBy(ChoosePasteItem);
        EXPECT_TRUE(IsWindow(main));
        // Whether text is present can be told without opening the clipboard, so the item stays
        // enabled although a paste would find the clipboard busy.
        EXPECT_FALSE(PasteItemStateWhileTheMenuIsOpen() & MF_GRAYED) << "there is text, held or not";
    }
    SetFocus(main);
    ExpectPaste(PressCtrlV, {{{0, 0, 255}, defaults[1], defaults[2], defaults[3]}});
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the paste closed the clipboard again";
    EXPECT_EQ(UnicodeClipboardText(), palette);
}

// The copy's own text, pasted after the colours changed, gives them back; the
// next copy is the same text, and the colours are saved with the settings.
TEST_F(PasteColoursTest, CopyPasteAndCopyAgainGiveTheSameText) {
    PutTextOnClipboard(asciiColour1 + L" #a1b2c3\n" + asciiColour2 + L" #d4e5f6\n" + asciiColour3 + L" #0789ab\n" +
                       background + L" #cdef01\n");
    const Colours colours = {{{0xCD, 0xEF, 0x01}, {0xA1, 0xB2, 0xC3}, {0xD4, 0xE5, 0xF6}, {0x07, 0x89, 0xAB}}};
    ExpectPaste(PressCtrlV, colours);
    PressKey('C', true);
    const std::wstring copied = UnicodeClipboardText();
    EXPECT_EQ(copied, colour1 + L"\t#A1B2C3\r\n" + colour2 + L"\t#D4E5F6\r\n" + colour3 + L"\t#0789AB\r\n" +
                          background + L"\t#CDEF01\r\n");

    // Colour 1 and the background picked from the canvas.
    PickEmptyCanvasThenWhiteCorner(0);
    ASSERT_EQ(HexText(1), "DC DC DC");
    ASSERT_EQ(HexText(0), "FF FF FF");

    SetFocus(viewer.mainWindow);
    ExpectPaste(PressCtrlV, colours);
    PressKey('C', true);
    EXPECT_EQ(UnicodeClipboardText(), copied);

    closed_ = true;
    ASSERT_EQ(CloseProgram(), 0);
    ViewerModel saved;
    ReadSettingsText(saved, ReadSettingsFile());
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        EXPECT_EQ(ToColorRef(saved.pickedColors[slot]), ToColorRef(colours[slot])) << "saved slot " << slot;
    }
    EXPECT_EQ(saved.interactionMode, backgroundSlot);
}

// A colour copied in each notation pastes back as that colour; hsl(), rounded
// to whole numbers, names this one exactly too.
TEST_F(PasteColoursTest, EveryNotationCopiedPastesBackTheColour) {
    const Rgb colour = {250, 10, 90};
    PutTextOnClipboard(L"#FA0A5A");
    ExpectPaste(PressCtrlV, {{defaults[0], colour, defaults[2], defaults[3]}});
    // The notations are walked by position in the submenu, so one added to the menu is tested
    // without a change here.
    HMENU notations = GetSubMenu(WindowMenu(), static_cast<int>(PositionOf(WindowMenuPlace::copyAs)));
    ASSERT_NE(notations, nullptr);
    for (int n = 1; n <= GetMenuItemCount(notations); ++n) {
        SCOPED_TRACE(n);
        SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, GetMenuItemID(notations, n - 1), 0);
        const std::wstring copied = UnicodeClipboardText();
        ASSERT_FALSE(copied.empty());
        // Black is pasted in between, so that pasting the copied text has something to change.
        // Otherwise a paste that did nothing would pass.
        PutTextOnClipboard(L"#000000");
        ExpectPaste(PressCtrlV, {{defaults[0], {0, 0, 0}, defaults[2], defaults[3]}});
        PutTextOnClipboard(copied);
        ExpectPaste(PressCtrlV, {{defaults[0], colour, defaults[2], defaults[3]}});
    }
}

TEST_F(PasteColoursTest, APaletteLineTakesAnyNotationAndAValueOutOfRangeChangesNothing) {
    PutTextOnClipboard(colour1 + L"\trgb(1, 2, 3)\r\n" + colour2 + L" oklch(62.80% 0.2577 29.23)\r\n" + background +
                       L" 0x00FF0000\r\n");
    ExpectPaste(PressCtrlV, {{{0, 0, 255}, {1, 2, 3}, {255, 0, 0}, defaults[3]}});
    for (const wchar_t* text : {L"rgb(256, 0, 0)", L"oklch(90% 0.4 150)", L"1.5, 0, 0", L"hsl(40, 101%, 50%)"}) {
        SCOPED_TRACE(testing::Message() << std::string(text, text + wcslen(text)));
        PutTextOnClipboard(text);
        ExpectNothingPastedBy(PressCtrlV);
    }
}

namespace {

// The balloon of a refused paste: a tooltip of the program's thread with the
// balloon style, and its text.
struct Balloon {
    HWND window = nullptr;
    std::wstring text;
};

BOOL CALLBACK FindBalloon(HWND window, LPARAM found) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0 || !(GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON)) return TRUE;
    reinterpret_cast<Balloon*>(found)->window = window;
    return FALSE;
}

Balloon FindRefusedPasteBalloon() {
    Balloon balloon;
    EnumThreadWindows(GetCurrentThreadId(), FindBalloon, reinterpret_cast<LPARAM>(&balloon));
    if (!balloon.window) return balloon;
    wchar_t text[256] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    if (SendMessageW(balloon.window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool))) balloon.text = text;
    return balloon;
}

bool BalloonShows() {
    const Balloon balloon = FindRefusedPasteBalloon();
    return balloon.window && IsWindowVisible(balloon.window);
}

}  // namespace

// A refused paste shows, besides the beep, a balloon by the pick target's hex
// text with the text's start; the next key press takes it away, and so do
// three seconds; a paste that is taken shows none.
TEST_F(PasteColoursTest, ARefusedPasteShowsABalloonByThePickTargetUntilTheNextKey) {
    ClickPanelButton(IDC_PICK_COLOUR_2);
    SetFocus(viewer.mainWindow);
    PutTextOnClipboard(L"  not a colour at all, and rather longer than forty characters\r\n");
    ExpectNothingPastedBy(PressCtrlV);
    const Balloon balloon = FindRefusedPasteBalloon();
    ASSERT_NE(balloon.window, nullptr);
    EXPECT_TRUE(IsWindowVisible(balloon.window));
    EXPECT_EQ(balloon.text,
              L"\u8272\u3068\u3057\u3066\u8aad\u3081\u307e\u305b\u3093\r\n\u300c"
              L"not a colour at all, and rather longer t...\u300d");
    RECT tip, hexText;
    GetWindowRect(balloon.window, &tip);
    GetWindowRect(GetDlgItem(viewer.controlPanel, IDC_HEX_COLOUR_2), &hexText);
    const LONG centre = (hexText.left + hexText.right) / 2;
    EXPECT_TRUE(tip.left <= centre && centre <= tip.right) << "by colour 2's hex text";

    PressKey(VK_SHIFT, false);
    PumpMessages();
    EXPECT_FALSE(BalloonShows()) << "gone at the next key press";

    // In rotate mode the sign stands by colour 1, where a colour alone goes.
    ClickPanelButton(IDC_ROTATE_BUTTON);
    SetFocus(viewer.mainWindow);
    PutTextOnClipboard(L"rgb(250 10 90 / 0.5)");
    ExpectNothingPastedBy(PressCtrlV);
    ASSERT_TRUE(BalloonShows());
    GetWindowRect(FindRefusedPasteBalloon().window, &tip);
    GetWindowRect(GetDlgItem(viewer.controlPanel, IDC_HEX_COLOUR_1), &hexText);
    EXPECT_LE(tip.left, (hexText.left + hexText.right) / 2);
    const DWORD start = GetTickCount();
    while (BalloonShows() && GetTickCount() - start < 6000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    EXPECT_FALSE(BalloonShows()) << "gone after three seconds";

    PutTextOnClipboard(L"#123456");
    PressCtrlV();
    PumpMessages();
    EXPECT_FALSE(BalloonShows()) << "a paste that is taken shows no sign";
}

// The balloon points at the pick target's hex text from below: its top at the
// text's bottom edge, its left and right around the text's centre, for each
// slot, and never over the text it points at.
TEST_F(PasteColoursTest, ARefusedPasteBalloonStandsJustBelowThePickTargetsHexText) {
    const int slots[] = {backgroundSlot, firstColourSlot, firstColourSlot + 1, firstColourSlot + 2};
    for (int slot : slots) {
        SCOPED_TRACE(slot);
        ClickPanelButton(PickTargetButtonId(slot));
        SetFocus(viewer.mainWindow);
        PutTextOnClipboard(L"no colour");
        ExpectNothingPastedBy(PressCtrlV);
        const Balloon balloon = FindRefusedPasteBalloon();
        ASSERT_TRUE(balloon.window && IsWindowVisible(balloon.window));
        RECT tip, hexText;
        GetWindowRect(balloon.window, &tip);
        GetWindowRect(GetDlgItem(viewer.controlPanel, HexTextId(slot)), &hexText);
        const LONG centre = (hexText.left + hexText.right) / 2;
        EXPECT_TRUE(tip.left <= centre && centre <= tip.right) << "around the centre";
        EXPECT_GE(tip.top, hexText.bottom - 1) << "below the text, not over it";
        EXPECT_LE(tip.top, hexText.bottom + 2) << "right at the text's bottom edge";
        PressKey(VK_SHIFT, false);
        PumpMessages();
        ASSERT_FALSE(BalloonShows());
    }
}
