// The tooltips over the swatches and hex texts: one tool over each, the text
// of its slot as the colours change, shown when the pointer rests there and
// gone when it leaves, in the panel's font, over the controls at any scale.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "panel/colour_tip_text.h"
#include "panel/panel_scale.h"
#include "emulated/window_dpi.h"
#include "support/app_session.h"
#include "support/clipboard.h"

namespace {

// The panel's tooltip: the window of the tooltip class that the program
// owns (a popup made for a child window is owned by its top-level window).
HWND Tips() {
    for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window;
         window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(window, GW_OWNER) == viewer.mainWindow) return window;
    }
    return nullptr;
}

TTTOOLINFOW ToolOf(int id) {
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = viewer.controlPanel;
    tool.uId = static_cast<UINT_PTR>(id);
    return tool;
}

std::wstring TipText(int id) {
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = ToolOf(id);
    tool.lpszText = text;
    SendMessageW(Tips(), TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    return text;
}

std::wstring Expected(int slot) {
    const std::u16string text = ColourTipText(slot, viewer.pickedColors);
    return std::wstring(text.begin(), text.end());
}

RECT RectInPanel(int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(viewer.controlPanel, id), &rect);
    MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Moves the pointer to a point of the screen as real input.
void MovePointerTo(POINT at) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

POINT CentreOnScreen(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Pumps until `done` holds, for about two seconds at most.
template <class Condition>
bool PumpUntil(Condition done) {
    for (int round = 0; round < 200; ++round) {
        PumpMessages();
        if (done()) return true;
        Sleep(10);
    }
    return false;
}

// Whether a window's font is the face and size of the panel's labels (the
// tooltip keeps a copy of the font it is given).
bool InThePanelsFont(HWND window) {
    LOGFONTW tip = {}, panel = {};
    const auto font = [](HWND w) { return reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)); };
    if (!GetObjectW(font(window), sizeof tip, &tip)) return false;
    if (!GetObjectW(font(GetDlgItem(viewer.controlPanel, IDC_ROTATE_BUTTON)), sizeof panel, &panel)) return false;
    EXPECT_EQ(std::wstring(tip.lfFaceName), std::wstring(panel.lfFaceName));
    EXPECT_EQ(tip.lfHeight, panel.lfHeight);
    return std::wstring(tip.lfFaceName) == panel.lfFaceName && tip.lfHeight == panel.lfHeight;
}

const int toolIds[] = {IDC_SWATCH_FRAME_TOP, IDC_SWATCH_FRAME_LEFT, IDC_SWATCH_FRAME_RIGHT, IDC_SWATCH_FRAME_BOTTOM,
                       IDC_COLOUR_SWATCH_1,  IDC_COLOUR_SWATCH_2,   IDC_COLOUR_SWATCH_3,    IDC_HEX_BACKGROUND,
                       IDC_HEX_COLOUR_1,     IDC_HEX_COLOUR_2,      IDC_HEX_COLOUR_3};

class ColourTipsTest : public ClipboardProgramTest {};

}  // namespace

TEST_F(ColourTipsTest, EachSwatchAndHexTextHasTheToolOfItsSlot) {
    ASSERT_NE(Tips(), nullptr);
    EXPECT_FALSE(IsWindowVisible(Tips())) << "nothing shows until the pointer rests on a tool";
    EXPECT_EQ(SendMessageW(Tips(), TTM_GETTOOLCOUNT, 0, 0), 12) << "one over each, and one for the keyboard focus";
    for (int id : toolIds) {
        SCOPED_TRACE(id);
        TTTOOLINFOW tool = ToolOf(id);
        ASSERT_TRUE(SendMessageW(Tips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
        const RECT control = RectInPanel(id);
        EXPECT_TRUE(EqualRect(&tool.rect, &control)) << "the tool covers its control";
        EXPECT_EQ(TipText(id), Expected(SlotShownBy(id)));
    }
}

TEST_F(ColourTipsTest, TheTextFollowsThePastedColours) {
    PutTextOnClipboard(L"\u80cc\u666f #000000\r\n\u8272\uff12 #FFFFFF\r\n");
    PressKey('V', true);
    ASSERT_EQ(HexText(0), "00 00 00");
    const std::wstring text = TipText(IDC_HEX_COLOUR_2);
    EXPECT_EQ(text, Expected(2));
    EXPECT_NE(text.find(L"#FFFFFF\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"21.00:1"), std::wstring::npos) << "white on black";
    EXPECT_NE(TipText(IDC_SWATCH_FRAME_BOTTOM).find(L"#000000\r\n"), std::wstring::npos);
}

// The pointer resting on a hex text shows its tip in the panel's font; the
// pointer on the canvas hides it again.
TEST_F(ColourTipsTest, ShownWhileThePointerRestsOnAToolOnly) {
    MovePointerTo(CentreOnScreen(GetDlgItem(viewer.controlPanel, IDC_HEX_COLOUR_3)));
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Tips()) != FALSE; })) << "the tip did not show";
    TTTOOLINFOW current = ToolOf(0);
    ASSERT_TRUE(SendMessageW(Tips(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, static_cast<UINT_PTR>(IDC_HEX_COLOUR_3));
    EXPECT_TRUE(InThePanelsFont(Tips()));

    MovePointerTo(CentreOnScreen(CanvasWindow()));
    EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(Tips()) == FALSE; })) << "the tip stayed";
}

// A swatch or hex text with the keyboard focus shows its tip under itself;
// the focus elsewhere hides it.
TEST_F(ColourTipsTest, ShownWhileASlotControlHasTheKeyboardFocus) {
    ASSERT_FALSE(IsWindowVisible(Tips()));
    HWND hex = GetDlgItem(viewer.controlPanel, IDC_HEX_BACKGROUND);
    SetFocus(hex);
    ASSERT_EQ(GetFocus(), hex);
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Tips()) != FALSE; })) << "the tip did not show";
    wchar_t text[1024] = {};
    GetWindowTextW(Tips(), text, 1024);
    EXPECT_EQ(std::wstring(text), Expected(backgroundSlot));
    RECT tip = {}, control = {};
    GetWindowRect(Tips(), &tip);
    GetWindowRect(hex, &control);
    EXPECT_GE(tip.top, control.bottom - 1) << "under the control";

    SetFocus(GetDlgItem(viewer.controlPanel, IDC_COLOUR_SWATCH_3));
    PumpUntil([] { return false; });
    GetWindowTextW(Tips(), text, 1024);
    EXPECT_EQ(std::wstring(text), Expected(3)) << "the tip follows the focus";

    SetFocus(viewer.mainWindow);
    EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(Tips()) == FALSE; })) << "the tip stayed";
}

// At a new scale the tools cover the controls where they stand now, and the
// tip takes the panel's font made for that scale.
TEST_F(ColourTipsTest, AfterAChangeOfScaleTheToolsCoverTheControls) {
    // The window's DPI changes first, as the system's does; with no rectangle
    // suggested the program works out its own.
    EmulateWindowDpi(144);
    SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(144, 144), 0);
    PumpMessages();
    EmulateWindowDpi(0);
    ASSERT_EQ(viewer.scaled.dpi, 144);
    for (int id : toolIds) {
        SCOPED_TRACE(id);
        TTTOOLINFOW tool = ToolOf(id);
        ASSERT_TRUE(SendMessageW(Tips(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
        const RECT control = RectInPanel(id);
        EXPECT_TRUE(EqualRect(&tool.rect, &control));
    }
    EXPECT_TRUE(InThePanelsFont(Tips()));
}

// The panel laid out anew, with nothing moved after it that would size the
// panel again, already has the tip in the controls' font of that scale, and
// the font the tip was given is one that is still there.
TEST_F(ColourTipsTest, ARescaleAloneGivesTheTipTheControlsFontOfItsScale) {
    for (int dpi : {144, 192, 120, 96}) {
        SCOPED_TRACE(dpi);
        RescaleControlPanel(viewer.controlPanel, dpi);
        EXPECT_TRUE(InThePanelsFont(Tips()));
        EXPECT_EQ(GetObjectType(PanelControlsFont()), static_cast<DWORD>(OBJ_FONT));
    }
}
