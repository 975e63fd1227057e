// Copying the picked colours: Ctrl+C pressed as keyboard input with the focus
// on different windows, the window-menu item, and a clipboard that another
// thread holds open. The clipboard is read back as Unicode and as ANSI text.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "settings/settings_text.h"
#include "support/app_session.h"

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

// The clipboard opened by this thread without an owner, for reading or clearing.
class ReadClipboard {
public:
    ReadClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
    ~ReadClipboard() {
        if (open_) CloseClipboard();
    }
    ReadClipboard(const ReadClipboard&) = delete;
    ReadClipboard& operator=(const ReadClipboard&) = delete;
    bool IsOpen() const { return open_; }

    template <class Char>
    std::basic_string<Char> Text(UINT format) const {
        HANDLE data = GetClipboardData(format);
        if (!data) return {};
        const Char* text = static_cast<const Char*>(GlobalLock(data));
        std::basic_string<Char> result = text ? text : std::basic_string<Char>();
        GlobalUnlock(data);
        return result;
    }

private:
    bool open_;
};

std::wstring UnicodeClipboardText() {
    ReadClipboard clipboard;
    EXPECT_TRUE(clipboard.IsOpen());
    return clipboard.Text<wchar_t>(CF_UNICODETEXT);
}

std::string AnsiClipboardText() {
    ReadClipboard clipboard;
    EXPECT_TRUE(clipboard.IsOpen());
    return clipboard.Text<char>(CF_TEXT);
}

void ClearClipboard() {
    ReadClipboard clipboard;
    ASSERT_TRUE(clipboard.IsOpen());
    EmptyClipboard();
}

void KeyInput(INPUT& input, WORD key, DWORD flags) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
}

// Presses C, with Ctrl held when asked, as keyboard input to the window with
// the focus, and lets the program's message loop take the keys.
void PressC(bool withControl) {
    INPUT keys[4] = {};
    UINT count = 0;
    if (withControl) KeyInput(keys[count++], VK_CONTROL, 0);
    KeyInput(keys[count++], 'C', 0);
    KeyInput(keys[count++], 'C', KEYEVENTF_KEYUP);
    if (withControl) KeyInput(keys[count++], VK_CONTROL, KEYEVENTF_KEYUP);
    ASSERT_EQ(SendInput(count, keys, sizeof keys[0]), count);
    auto keysWaiting = [] { return (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0; };
    for (int round = 0; round < 100 && !keysWaiting(); ++round) Sleep(10);
    ASSERT_TRUE(keysWaiting()) << "the keys did not reach this thread";
    for (int round = 0; round < 100 && keysWaiting(); ++round) PumpMessages();
    PumpMessages();
    ASSERT_FALSE(keysWaiting());
}

void PressCtrlC() {
    PressC(true);
}

HWND Item(int id) {
    return GetDlgItem(viewer.controlPanel, id);
}

std::string PanelHexTexts() {
    return HexText(0) + "|" + HexText(1) + "|" + HexText(2) + "|" + HexText(3);
}

class CopyColorsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        SetForegroundWindow(viewer.mainWindow);
        PumpMessages();
        ClearClipboard();
    }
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

TEST_F(CopyColorsTest, CtrlCCopiesWhereverTheFocusIs) {
    struct Case { const char* where; HWND window; };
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

TEST_F(CopyColorsTest, CopiesTheColoursAsTheyAreAtThatMoment) {
    PressCtrlC();
    EXPECT_EQ(UnicodeClipboardText(), defaultText);

    // Colour 2 picked from the empty canvas, then the background from the
    // white centre corner.
    ClickPanelButton(IDC_PICK_COLOUR_2);
    SendMessageA(CanvasWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    ClickPanelButton(IDC_PICK_BACKGROUND);
    SendMessageA(CanvasWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(240, 256));
    PumpMessages();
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

TEST_F(CopyColorsTest, TheWindowMenuHasTheCopyItemAboveTheStandardItems) {
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    ASSERT_NE(menu, nullptr);
    const UINT id = GetMenuItemID(menu, 0);
    EXPECT_EQ(id % 16, 0u);
    EXPECT_LT(id, 0xF000u);
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C");
    EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
    // The standard items follow, Close among them.
    EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_GT(GetMenuItemCount(menu), 3);
}

TEST_F(CopyColorsTest, ChoosingTheWindowMenuItemCopies) {
    ExpectUnchangedBy([] {
        const UINT item = GetMenuItemID(GetSystemMenu(viewer.mainWindow, FALSE), 0);
        SendMessageA(viewer.mainWindow, WM_SYSCOMMAND, item, 0);
    });
    EXPECT_EQ(UnicodeClipboardText(), defaultText);
    EXPECT_EQ(AnsiClipboardText(), InAnsiCodePage(defaultText));
}

TEST_F(CopyColorsTest, CWithoutCtrlCopiesNothing) {
    SetFocus(Item(IDC_CUT_SLIDER));
    PressC(false);
    EXPECT_EQ(UnicodeClipboardText(), L"");
}

// Another thread opens the clipboard with a window of its own, puts its text
// there and keeps it open until told to let go.
class ClipboardHolder {
public:
    ClipboardHolder()
        : held_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          thread_([this] { Hold(); }) {
        WaitForSingleObject(held_, 10000);
    }
    ~ClipboardHolder() {
        Release();
        CloseHandle(held_);
        CloseHandle(release_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool holding() const { return holding_; }
    void Release() {
        SetEvent(release_);
        if (thread_.joinable()) thread_.join();
    }

private:
    void Hold() {
        HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (OpenClipboard(owner)) {
            EmptyClipboard();
            const wchar_t text[] = L"held";
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
            std::memcpy(GlobalLock(block), text, sizeof text);
            GlobalUnlock(block);
            if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
            holding_ = true;
            SetEvent(held_);
            WaitForSingleObject(release_, 30000);
            CloseClipboard();
        } else {
            SetEvent(held_);
        }
        DestroyWindow(owner);
    }

    HANDLE held_;
    HANDLE release_;
    bool holding_ = false;
    std::thread thread_;
};

TEST_F(CopyColorsTest, AClipboardHeldElsewhereLeavesEverythingAsItWas) {
    HWND main = viewer.mainWindow;
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.holding());
        ASSERT_FALSE(OpenClipboard(main)) << "the clipboard is not held";

        SetFocus(main);
        ExpectUnchangedBy(PressCtrlC);
        ExpectUnchangedBy([] {
            SendMessageA(viewer.mainWindow, WM_SYSCOMMAND, GetMenuItemID(GetSystemMenu(viewer.mainWindow, FALSE), 0), 0);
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
