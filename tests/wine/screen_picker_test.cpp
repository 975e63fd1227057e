// 画面から色を取る with a known pattern on the screen: a window of the test's
// own whose every pixel has a colour of its place. Ctrl+D and the window
// menu's item start the picker; the arrows, the click, Enter, Space, Esc, the
// right click and the loss of the focus end it; the magnifier is read back
// from the screen; closing the window or ending the session while it is up;
// and a hundred uses leave no drawing object behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/commands.h"
#include "app/screen_picker.h"
#include "common/control_ids.h"
#include "common/screen_picking.h"
#include "common/viewer_state.h"
#include "panel/user_colours.h"
#include "support/accessible.h"
#include "support/app_session.h"
#include "support/clipboard.h"
#include "support/frame_capture.h"
#include "support/gdi_objects.h"

namespace {

// The pattern: a window at (patternLeft, patternTop), each pixel's colour
// made from its place, so that a colour names the pixel it came from.
constexpr int patternLeft = 8;
constexpr int patternTop = 8;
constexpr int patternSize = 128;

// Red is 2x and green is 2y, so within the 128 pixels of a side they run from 0 to 254 in steps of
// two without wrapping, and no two pixels of the pattern share a colour. Blue stays between 0x40
// and 0x7F. Pixel (5, 6) gives 10, 12 and 0x40 + 11, which is 0A 0C 4B. A pattern wider or higher
// than 128 would repeat red or green, and a colour would then be a weaker proof of its place.
COLORREF PatternColour(int x, int y) {
    return RGB(x * 2 & 0xFF, y * 2 & 0xFF, 0x40 + ((x + y) & 0x3F));
}

// Draws the whole pattern afresh on each WM_PAINT and keeps no picture of it, so a part that was
// covered comes back with the same colours.
LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        for (int y = 0; y < patternSize; ++y)
            for (int x = 0; x < patternSize; ++x) SetPixel(dc, x, y, PatternColour(x, y));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers the class, which TearDown unregisters again so that each test starts with a new one.
// UpdateWindow has the first painting done before the handle is returned, instead of leaving it to
// a later message loop.
HWND ShowPattern() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PatternWindow";
    RegisterClassW(&windowClass);
    // A popup without border or caption has a client area as large as the window, so client pixel
    // (x, y) lies on the screen at (patternLeft + x, patternTop + y). The tests count on this sum.
    // Being topmost keeps ordinary windows from covering the pattern.
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"PatternWindow", L"", WS_POPUP | WS_VISIBLE, patternLeft, patternTop,
                                  patternSize, patternSize, nullptr, nullptr, windowClass.hInstance, nullptr);
    UpdateWindow(window);
    return window;
}

// Counted up by OnWinEvent and set to zero before each key, so that it tells of one move alone.
int valueChanges = 0;

// The hook reports value changes of the whole process, sliders and edit fields included; the test
// on window and object leaves those of the picker's client area.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (event == EVENT_OBJECT_VALUECHANGE && window == ScreenPickerWindow() && object == OBJID_CLIENT) ++valueChanges;
}

COLORREF SlotColour(int slot) {
    return ToColorRef(viewer.pickedColors[slot]);
}

PixelPoint Pointer() {
    POINT p = {};
    GetCursorPos(&p);
    return {p.x, p.y};
}

// Reads the screen itself rather than a window, so the result includes whatever lies on top at
// that point, the picker with its magnifier too.
COLORREF ScreenAt(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Walks the top-level windows of the picker's class, each search starting behind the last one
// found. It doesn't rely on ScreenPickerWindow(), so a second window or one left behind is counted
// as well.
int PickerWindows() {
    int count = 0;
    for (HWND w = FindWindowExW(nullptr, nullptr, screenPickerClassName, nullptr); w;
         w = FindWindowExW(nullptr, w, screenPickerClassName, nullptr)) {
        ++count;
    }
    return count;
}

class ScreenPickerTest : public ProgramTest {
protected:
    // The base class comes first because viewer.mainWindow is used below. Showing the pattern can
    // take the activation, so the focus goes to the main window last; ExpectEndedWithFocusBack
    // relies on it having been there when the picker started.
    void SetUp() override {
        ProgramTest::SetUp();
        pattern_ = ShowPattern();
        PumpMessages();
        // The main window, centred on the screen, stays clear of the pattern.
        RECT main = {};
        GetWindowRect(viewer.mainWindow, &main);
        // The main window may begin at x = 136 at the earliest, 8 + 128. A failure here skips the
        // test's body, while TearDown still runs.
        ASSERT_GE(main.left, patternLeft + patternSize) << "the screen is too small for the pattern";
        FocusMainWindow();
    }
    // A picker that a failed test left open is ended before the program is taken down. The
    // pattern's window must be destroyed before its class, since a class with a living window
    // can't be unregistered.
    void TearDown() override {
        if (ScreenPickerWindow()) PressKeyWith(VK_ESCAPE, {});
        ProgramTest::TearDown();
        DestroyWindow(pattern_);
        UnregisterClassW(L"PatternWindow", GetModuleHandleW(nullptr));
        SetCursorPos(0, 0);
    }
    // Ctrl+D and the short wait until the screen is frozen and covered.
    void StartWithKey() {
        PressKeyWith('D', {VK_CONTROL});
        WaitForPicker();
    }
    void WaitForPicker() {
        // The picker starts some time after the command, and messages must be handled meanwhile
        // for it to start at all. The wait ends as soon as the window is there, or after 100
        // rounds of 10 ms, about a second.
        for (int round = 0; round < 100 && !ScreenPickerWindow(); ++round) {
            Sleep(10);
            PumpMessages();
        }
        ASSERT_NE(ScreenPickerWindow(), nullptr) << "the picker did not start";
        PumpMessages();
    }
    // The pointer over a pixel of the pattern, as a mouse move reaches the picker.
    void PointAt(int x, int y) {
        const int sx = patternLeft + x;
        const int sy = patternTop + y;
        // The real pointer is moved as well as the message sent, because Pointer() reads the
        // position back from the system.
        SetCursorPos(sx, sy);
        const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // The picker's client area begins at the corner of the virtual screen, which is negative
        // when a display stands left of or above the primary one. With vx = -1920, screen x 48
        // becomes client x 1968.
        SendMessageW(ScreenPickerWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(sx - vx, sy - vy));
        PumpMessages();
    }
    void ExpectEndedWithFocusBack() {
        EXPECT_EQ(ScreenPickerWindow(), nullptr);
        EXPECT_EQ(PickerWindows(), 0);
        EXPECT_EQ(GetFocus(), viewer.mainWindow);
    }
    HWND pattern_ = nullptr;
};

TEST_F(ScreenPickerTest, CtrlDCoversTheWholeScreenWithACrosshairAndTheFocus) {
    StartWithKey();
    HWND picker = ScreenPickerWindow();
    RECT r = {};
    GetWindowRect(picker, &r);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(r.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_TRUE(GetWindowLongW(picker, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // LoadCursorW gives the same shared handle for a system cursor each time, so comparing handles
    // is enough.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(picker, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_CROSS));
    EXPECT_EQ(GetFocus(), picker);
    const AccessibleReading reading = ReadAccessible(picker);
    ASSERT_TRUE(reading.found);
    EXPECT_EQ(reading.name, screenPickerName);
    PressKeyWith(VK_ESCAPE, {});
    ExpectEndedWithFocusBack();
}

// The pattern shows through the frozen picture: the pixel under the pointer
// after each key is the one taken, and the value names it.
TEST_F(ScreenPickerTest, ArrowsMoveOnePixelTenWithShiftAndEnterTakesTheFramedPixel) {
    const Rgb before = viewer.pickedColors[1];
    StartWithKey();
    PointAt(40, 40);
    struct Step {
        WORD key;
        bool shift;
        int dx, dy;
    };
    // From (40, 40) the steps lead to (41, 40), (41, 41), (31, 41), (31, 31), (41, 31) and (41,
    // 32). The last one is the pixel Enter must take. All of them stay on the pattern, where
    // PatternColour holds.
    const Step steps[] = {{VK_RIGHT, false, 1, 0}, {VK_DOWN, false, 0, 1},  {VK_LEFT, true, -10, 0},
                          {VK_UP, true, 0, -10},   {VK_RIGHT, true, 10, 0}, {VK_DOWN, false, 0, 1}};
    int x = 40;
    int y = 40;
    // An out-of-context hook calls back on this thread while it handles messages, so a change is
    // counted once the messages after a key have been pumped.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    for (const Step& step : steps) {
        valueChanges = 0;
        if (step.shift) {
            PressKeyWith(step.key, {VK_SHIFT});
        } else {
            PressKeyWith(step.key, {});
        }
        x += step.dx;
        y += step.dy;
        EXPECT_EQ(Pointer().x, patternLeft + x);
        EXPECT_EQ(Pointer().y, patternTop + y);
        EXPECT_EQ(ColourOfValue(ReadAccessible(ScreenPickerWindow()).value), PatternColour(x, y)) << x << "," << y;
        EXPECT_GE(valueChanges, 1) << "a value-change event for the move to " << x << "," << y;
        const COLORREF c = PatternColour(x, y);
        const std::u16string value =
            PickerValueText({static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                             static_cast<uint8_t>(GetBValue(c))});
        // The check above compares the colour read out of the value; this one compares the whole
        // text, wording included.
        EXPECT_EQ(ReadAccessible(ScreenPickerWindow()).value, std::wstring(value.begin(), value.end()));
    }
    UnhookWinEvent(hook);
    EXPECT_EQ(viewer.pickedColors[1].r, before.r) << "nothing is taken before Enter";
    PressKeyWith(VK_RETURN, {});
    ExpectEndedWithFocusBack();
    EXPECT_EQ(SlotColour(1), PatternColour(x, y));
}

TEST_F(ScreenPickerTest, EachWayOfEndingTakesOrLeavesTheColour) {
    struct Case {
        const char* what;
        bool taken;
    };
    const Case cases[] = {{"left click", true},   {"space", true},       {"enter", true},  {"esc", false},
                          {"right click", false}, {"focus lost", false}, {"alt+f4", false}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string what = c.what;
        // Read anew for each case, since the cases before it may have changed the slot.
        const COLORREF before = SlotColour(1);
        StartWithKey();
        // Each case has a pixel of its own, from (10, 90) for the first to (52, 60) for the
        // seventh, so a colour left from an earlier case can't pass for the one just taken.
        const int x = 10 + 7 * n;
        const int y = 90 - 5 * n;
        ++n;
        PointAt(x, y);
        HWND picker = ScreenPickerWindow();
        const LPARAM at = MAKELPARAM(patternLeft + x - GetSystemMetrics(SM_XVIRTUALSCREEN),
                                     patternTop + y - GetSystemMetrics(SM_YVIRTUALSCREEN));
        if (what == "left click") {
            SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(picker, WM_LBUTTONUP, 0, at);
        } else if (what == "right click") {
            SendMessageW(picker, WM_RBUTTONDOWN, MK_RBUTTON, at);
            SendMessageW(picker, WM_RBUTTONUP, 0, at);
        } else if (what == "space") {
            PressKeyWith(VK_SPACE, {});
        } else if (what == "enter") {
            PressKeyWith(VK_RETURN, {});
        } else if (what == "esc") {
            PressKeyWith(VK_ESCAPE, {});
        } else if (what == "alt+f4") {
            PressKeyWith(VK_F4, {VK_MENU});
        } else {
            // The focus goes to another window of this same process, and the picker must still
            // end. The check below then expects the focus in the main window, not in the pattern
            // that took it.
            SetForegroundWindow(pattern_);
            SetFocus(pattern_);
            PumpMessages();
        }
        PumpMessages();
        ExpectEndedWithFocusBack();
        EXPECT_EQ(SlotColour(1), c.taken ? PatternColour(x, y) : before) << what;
    }
}

// The focus goes back to the control of the main window that had it.
TEST_F(ScreenPickerTest, TheFocusGoesBackWhereItWas) {
    const HWND places[] = {GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER), CanvasWindow(), viewer.mainWindow};
    for (HWND place : places) {
        SetFocus(place);
        PumpMessages();
        // Without this a control that refused the focus would make the check after the picker
        // meaningless.
        ASSERT_EQ(GetFocus(), place);
        StartWithKey();
        PressKeyWith(VK_ESCAPE, {});
        EXPECT_EQ(ScreenPickerWindow(), nullptr);
        EXPECT_EQ(GetFocus(), place);
    }
}

TEST_F(ScreenPickerTest, TheColourGoesIntoThePickTargetAndInRotateModeIntoColour1) {
    ClickPanelButton(IDC_PICK_COLOUR_3);
    StartWithKey();
    PointAt(5, 6);
    PressKeyWith(VK_RETURN, {});
    EXPECT_EQ(SlotColour(3), PatternColour(5, 6));
    EXPECT_EQ(HexText(3), "0A 0C 4B");
    // One step of the history, as a pick is.
    const COLORREF before = ToColorRef(defaultPickedColours[3]);
    // A single undo must bring back the default colour, which shows that the pick added one step
    // and not several.
    ASSERT_TRUE(UndoColourChange());
    EXPECT_EQ(SlotColour(3), before);
    ASSERT_TRUE(RedoColourChange());
    EXPECT_EQ(SlotColour(3), PatternColour(5, 6));

    SetRotateMode(true);
    StartWithKey();
    PointAt(20, 30);
    PressKeyWith(VK_SPACE, {});
    EXPECT_EQ(SlotColour(1), PatternColour(20, 30));
    // Slot 3 keeps its earlier colour, so in rotate mode the pick target is left alone.
    EXPECT_EQ(SlotColour(3), PatternColour(5, 6));
}

// The magnifier as the screen shows it: each square the pixel it stands for,
// the centre square the pointer's pixel.
TEST_F(ScreenPickerTest, TheMagnifierShowsTheSquaresOfThePixelsAroundThePointer) {
    StartWithKey();
    PointAt(60, 50);
    const PixelPoint pointer = Pointer();
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const PixelRect screen = {vx, vy, vx + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                              vy + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // The expected place comes from the shared layout functions, fed with the pointer as the
    // system reports it and the whole virtual screen as bounds.
    const MagnifierLayout l = MagnifierLayoutAt(viewer.scaled.dpi);
    const PixelRect place = PlaceMagnifier(pointer, screen, l);
    for (int row = 0; row < magnifierCells; row += 2) {
        for (int column = 0; column < magnifierCells; column += 2) {
            // Half a cell is added to read near the middle of a square, away from its edges. Every
            // second row and column is read. In the column equal to magnifierCentreCell the
            // expected x is 60 itself, and one column further right stands for x = 61.
            const int sx = place.left + l.gridLeft + column * l.cell + l.cell / 2;
            const int sy = place.top + l.gridTop + row * l.cell + l.cell / 2;
            EXPECT_EQ(ScreenAt(sx, sy),
                      PatternColour(60 + column - magnifierCentreCell, 50 + row - magnifierCentreCell))
                << row << "," << column;
        }
    }
    // Moved on, the old place shows the frozen screen again.
    PointAt(10, 100);
    // The point is a screen position, so the pattern's corner is taken off to get the pixel
    // expected there.
    EXPECT_EQ(ScreenAt(place.left + l.gridLeft + 1, place.top + l.gridTop + 1),
              PatternColour(place.left + l.gridLeft + 1 - patternLeft, place.top + l.gridTop + 1 - patternTop));
}

TEST_F(ScreenPickerTest, TheWindowMenusItemStartsItOnceTheMenuHasClosed) {
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, takeFromScreenCommand, 0);
    // SendMessageW returns after the command has been handled, so this looks at the moment right
    // after it, before any waiting.
    EXPECT_EQ(ScreenPickerWindow(), nullptr) << "not before the menu has had time to close";
    WaitForPicker();
    // A second Ctrl+D and a second command while it is up change nothing.
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, takeFromScreenCommand, 0);
    PressKeyWith('D', {VK_CONTROL});
    // About 300 ms of handled messages give a second start, which would also come late, the time
    // to show itself before the windows are counted.
    for (int i = 0; i < 30; ++i) {
        Sleep(10);
        PumpMessages();
    }
    EXPECT_EQ(PickerWindows(), 1);
    PressKeyWith(VK_ESCAPE, {});
    ExpectEndedWithFocusBack();
}

TEST_F(ScreenPickerTest, ClosingTheWindowWhileItIsUpSavesTheSettingsAndLeavesNothing) {
    StartWithKey();
    ASSERT_EQ(CloseProgram(), 0);
    // Tells the fixture that the test has closed the program itself.
    closed_ = true;
    EXPECT_EQ(PickerWindows(), 0);
    EXPECT_FALSE(ReadSettingsFile().empty());
}

TEST_F(ScreenPickerTest, TheSessionEndingWhileItIsUpSavesTheSettingsAndLeavesNothing) {
    StartWithKey();
    // The system asks first and then announces the end; TRUE in the second message means that the
    // session really ends.
    EXPECT_TRUE(SendMessageW(viewer.mainWindow, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(viewer.mainWindow, WM_ENDSESSION, TRUE, 0);
    PumpMessages();
    EXPECT_EQ(PickerWindows(), 0);
    EXPECT_FALSE(ReadSettingsFile().empty());
}

TEST_F(ScreenPickerTest, AChangeOfTheDisplaysEndsItWithNothingTaken) {
    const COLORREF before = SlotColour(1);
    StartWithKey();
    PointAt(3, 3);
    // Only the message is sent, with 32 bits per pixel and 640 by 480 as its values; the display
    // itself stays as it is.
    SendMessageW(ScreenPickerWindow(), WM_DISPLAYCHANGE, 32, MAKELPARAM(640, 480));
    PumpMessages();
    ExpectEndedWithFocusBack();
    EXPECT_EQ(SlotColour(1), before);
}

TEST_F(ScreenPickerTest, AHundredUsesLeaveNoDrawingObjectBehind) {
    // One use comes before the first count, so that objects made once and kept from then on aren't
    // taken for a leak.
    StartWithKey();
    PressKeyWith(VK_ESCAPE, {});
    const std::map<DWORD, int> before = LiveObjects();
    for (int i = 0; i < 100; ++i) {
        StartWithKey();
        PointAt(i % patternSize, (3 * i) % patternSize);
        // Odd rounds take the colour and even ones cancel, fifty of each, so both ways of ending
        // are covered by the count.
        PressKeyWith(i % 2 ? VK_RETURN : VK_ESCAPE, {});
        ASSERT_EQ(ScreenPickerWindow(), nullptr);
    }
    // The maps are compared entry by entry, so a rise under one key can't be hidden by a fall
    // under another.
    EXPECT_EQ(LiveObjects(), before);
}

}  // namespace
