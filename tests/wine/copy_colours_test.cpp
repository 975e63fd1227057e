// Copying the picked colours: Ctrl+C pressed as keyboard input with the focus
// on different windows, the window-menu item, and a clipboard that another
// thread holds open. The clipboard is read back as Unicode and as ANSI text.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/window_menu.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "support/clipboard.h"

namespace {

const std::wstring defaultText =
    L"\u8272\uff11\t#FAFAFA\r\n"
    L"\u8272\uff12\t#AAAAAA\r\n"
    L"\u8272\uff13\t#5A5A5A\r\n"
    L"\u80cc\u666f\t#DCDCDC\r\n";

// A text as the system hands it to a program that reads the clipboard's ANSI
// text: in the code page of the prefix.
std::string InAnsiCodePage(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, &result[0], size, nullptr, nullptr);
    result.pop_back();
    return result;
}

constexpr UINT copyItemPosition = PositionOf(WindowMenuPlace::copy);

void PressCtrlC() {
    PressKey('C', true);
}

std::string PanelHexTexts() {
    return HexText(0) + "|" + HexText(1) + "|" + HexText(2) + "|" + HexText(3);
}

class CopyColoursTest : public ClipboardProgramTest {
protected:
    // Expects that a copy changed nothing of the program's own: no redraw, the
    // same settings, the same panel texts.
    void ExpectUnchangedBy(void (*copy)()) {
        const std::string settings = FormatSettingsText(viewer);
        const std::string texts = PanelHexTexts();
        RedrawProbe probe;
        probe.Arm();
        copy();
        EXPECT_EQ(probe.Result(), Redraw::None);
        EXPECT_EQ(FormatSettingsText(viewer), settings);
        EXPECT_EQ(PanelHexTexts(), texts);
    }
};

}  // namespace

TEST_F(CopyColoursTest, CtrlCCopiesWhereverTheFocusIs) {
    struct Case {
        const char* where;
        HWND window;
    };
    const Case cases[] = {
        {"main window", viewer.mainWindow},
        {"canvas", CanvasWindow()},
        {"cut slider", Item(IDC_CUT_SLIDER)},
        {"granularity box", Item(IDC_GRANULARITY_BOX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ClearClipboard();
        SetFocus(c.window);
        ASSERT_EQ(GetFocus(), c.window);
        ExpectUnchangedBy(PressCtrlC);
        EXPECT_EQ(UnicodeClipboardText(), defaultText);
        EXPECT_EQ(AnsiClipboardText(), InAnsiCodePage(defaultText));
        EXPECT_EQ(GetFocus(), c.window) << "the focus stays where it was";
    }
}

TEST_F(CopyColoursTest, CopiesTheColoursAsTheyAreAtThatMoment) {
    PressCtrlC();
    EXPECT_EQ(UnicodeClipboardText(), defaultText);

    // Colour 2 picked from the empty canvas, then the background from the
    // white centre corner.
    PickEmptyCanvasThenWhiteCorner(IDC_PICK_COLOUR_2);
    ASSERT_EQ(HexText(0), "FF FF FF");
    ASSERT_EQ(HexText(2), "DC DC DC");

    PressCtrlC();
    EXPECT_EQ(UnicodeClipboardText(),
              L"\u8272\uff11\t#FAFAFA\r\n"
              L"\u8272\uff12\t#DCDCDC\r\n"
              L"\u8272\uff13\t#5A5A5A\r\n"
              L"\u80cc\u666f\t#FFFFFF\r\n");
    EXPECT_EQ(AnsiClipboardText(), InAnsiCodePage(UnicodeClipboardText()));
}

TEST_F(CopyColoursTest, TheWindowMenuHasTheCopyItemAboveTheStandardItems) {
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    ASSERT_NE(menu, nullptr);
    const UINT id = GetMenuItemID(menu, copyItemPosition);
    EXPECT_EQ(id % 16, 0u);
    EXPECT_LT(id, 0xF000u);
    wchar_t text[64] = {};
    GetMenuStringW(menu, copyItemPosition, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C");
    // The standard items follow, Close among them.
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_GT(GetMenuItemCount(menu), 3);
}

TEST_F(CopyColoursTest, ChoosingTheWindowMenuItemCopies) {
    ExpectUnchangedBy([] {
        const UINT item = GetMenuItemID(GetSystemMenu(viewer.mainWindow, FALSE), copyItemPosition);
        SendMessageA(viewer.mainWindow, WM_SYSCOMMAND, item, 0);
    });
    EXPECT_EQ(UnicodeClipboardText(), defaultText);
    EXPECT_EQ(AnsiClipboardText(), InAnsiCodePage(defaultText));
}

TEST_F(CopyColoursTest, CWithoutCtrlCopiesNothing) {
    SetFocus(Item(IDC_CUT_SLIDER));
    PressKey('C', false);
    EXPECT_EQ(UnicodeClipboardText(), L"");
}

TEST_F(CopyColoursTest, AClipboardHeldElsewhereLeavesEverythingAsItWas) {
    HWND main = viewer.mainWindow;
    {
        ClipboardHolder holder(L"held");
        ASSERT_TRUE(holder.holding());
        ASSERT_FALSE(OpenClipboard(main)) << "the clipboard is not held";

        SetFocus(main);
        ExpectUnchangedBy(PressCtrlC);
        ExpectUnchangedBy([] {
            SendMessageA(viewer.mainWindow, WM_SYSCOMMAND,
                         GetMenuItemID(GetSystemMenu(viewer.mainWindow, FALSE), copyItemPosition), 0);
        });
        EXPECT_TRUE(IsWindow(main));
        holder.Release();
        EXPECT_EQ(UnicodeClipboardText(), L"held");
    }
    // Once the clipboard is free again, the next copy works and leaves it closed.
    SetFocus(main);
    PressCtrlC();
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_EQ(UnicodeClipboardText(), defaultText);
}
