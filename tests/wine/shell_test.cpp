// The program as started in-process: its state after start-up, its window tree
// and geometry, and how it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "canvas/rotation.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "canvas/canvas_room.h"
#include "panel/panel_room.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "tests/default_state.h"
#include "tests/geometry/test_geometry.h"

namespace {

// The child's outer rectangle comes back in screen coordinates. MapWindowPoints with a null source
// reads them as such, and takes the RECT as two points, hence the count of 2, to give both corners
// relative to the parent's client area.
RECT ClientRectIn(HWND parent, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The buffer starts zeroed, so a failed call gives an empty string, which matches no expected
// class; a name beyond 63 characters is cut.
std::string ClassNameOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::wstring WideTextOf(HWND dialog, int id) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

}  // namespace

using ShellTest = ProgramTest;

// The settings as the default file states them, and what start-up derives.
TEST_F(ShellTest, StartsWithTheDefaultStateWithoutASettingsFile) {
    EXPECT_EQ(FormatSettingsText(viewer), defaultSettingsText);
    // The step is 180 divided by one less than the granularity, here 8. The comparison is exact,
    // so a rounded value would fail.
    EXPECT_EQ(viewer.cellStep, 180.0 / 7);
    EXPECT_EQ(viewer.dotRadius, 18);
    EXPECT_EQ(viewer.cubeCenter.x, 240);
    EXPECT_EQ(viewer.cubeCenter.y, 256);
    EXPECT_EQ(viewer.stripRect.left, 488);
    EXPECT_EQ(viewer.stripRect.right, 504);
    const double expectedAngles[5] = {0.0, 1.0471975511965976, -1.0471975511965976, 2.0943951023931953,
                                      -2.0943951023931953};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(sectorAngles[i], expectedAngles[i]);
    // Each axis changes a single channel, red, blue and green in turn, by -255 / 7 or about -36.4
    // a step, so seven steps take it from 255 to 0.
    const double step = -255.0 / 7;
    const double expectedAxes[3][3] = {{step, 0, 0}, {0, 0, step}, {0, step, 0}};
    for (int k = 0; k < 3; ++k) {
        for (int ch = 0; ch < 3; ++ch) EXPECT_DOUBLE_EQ(viewer.axisVectors[k][ch], expectedAxes[k][ch]);
    }
}

TEST_F(ShellTest, BuildsTheWindowTreeWithItsClassesAndCaption) {
    HWND main = viewer.mainWindow;
    EXPECT_EQ(ClassNameOf(main), "CN_Tintbox");
    wchar_t caption[64] = {};
    GetWindowTextW(main, caption, 64);
    // The version macro is a narrow string literal; next to wide literals it joins them at compile
    // time into a single wide caption.
    EXPECT_EQ(std::wstring(caption), L"Tintbox(ver" TINTBOX_TEST_VERSION ")");
    EXPECT_TRUE(IsWindowVisible(main));
    // Unicode windows: the system hands them their texts in UTF-16, never
    // through the ANSI code page.
    EXPECT_TRUE(IsWindowUnicode(main));
    EXPECT_TRUE(IsWindowUnicode(CanvasWindow()));
    EXPECT_TRUE(IsWindowUnicode(viewer.controlPanel));

    HWND canvas = CanvasWindow();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(GetParent(canvas), main);
    EXPECT_EQ(GetDlgCtrlID(canvas), 0);
    EXPECT_EQ(GetWindowLongA(canvas, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(GetParent(viewer.controlPanel), main);

    // The panel comes first among the children: it was created before the canvas.
    EXPECT_EQ(GetWindow(main, GW_CHILD), viewer.controlPanel);
}

TEST_F(ShellTest, MainWindowHasAFixedFrameWithOnlyAMinimiseBox) {
    const LONG style = GetWindowLongA(viewer.mainWindow, GWL_STYLE);
    // WS_CAPTION is itself two bits, so the masked style is compared with the whole mask; a plain
    // non-zero test would pass with only part of it set.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(GetWindowLongA(viewer.mainWindow, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    // Sizing from the border hits no sizing edge.
    RECT outer;
    GetWindowRect(viewer.mainWindow, &outer);
    // The right and bottom of a window rectangle are exclusive, so the last pixel of the corner
    // lies one less each way. WM_NCHITTEST takes the point in screen coordinates, as GetWindowRect
    // gives it.
    const LRESULT hit = SendMessageA(viewer.mainWindow, WM_NCHITTEST, 0, MAKELPARAM(outer.right - 1, outer.bottom - 1));
    EXPECT_NE(hit, HTBOTTOMRIGHT);
    EXPECT_NE(hit, HTRIGHT);
    EXPECT_NE(hit, HTBOTTOM);
}

TEST_F(ShellTest, PlacesCanvasAndPanelAndCentresTheMainWindow) {
    HWND main = viewer.mainWindow;
    const RECT canvas = ClientRectIn(main, CanvasWindow());
    EXPECT_EQ(canvas.left, 8);
    EXPECT_EQ(canvas.top, 8);
    EXPECT_EQ(canvas.right - canvas.left, 512);
    EXPECT_EQ(canvas.bottom - canvas.top, 512);

    const RECT panel = ClientRectIn(main, viewer.controlPanel);
    EXPECT_EQ(panel.left, 520);
    EXPECT_EQ(panel.top, 8);
    const int panelWidth = panel.right - panel.left;

    // The template's own height, in pixels, from its dialog units.
    RECT templateSize = {0, 0, test_geometry::panelUnitsWidth, test_geometry::panelUnitsHeight};
    MapDialogRect(viewer.controlPanel, &templateSize);
    EXPECT_EQ(panelWidth, templateSize.right);
    // The height comes from the template, not from the panel's rectangle, because the live panel
    // is stretched to the main window's outer height, as checked below.
    const int panelHeight = templateSize.bottom;

    RECT client;
    GetClientRect(main, &client);
    // The panel starts at 520, which is the 8 pixel margin plus the 512 pixel canvas, and 8 more
    // follow it, making 528 beside the panel's width.
    EXPECT_EQ(client.right, panelWidth + 528);
    // The taller of panel and canvas sets the height, with 8 pixels above and below: a 400 pixel
    // panel would give 528, a 600 pixel one 616.
    EXPECT_EQ(client.bottom, (panelHeight > 512 ? panelHeight : 512) + 16);

    RECT outer;
    GetWindowRect(main, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // SM_CXFULLSCREEN and SM_CYFULLSCREEN give the client area of a full-screen window, not the
    // whole screen, so the window sits centred within that smaller size.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2);

    // The panel is as tall as the main window's outer height, and the slider
    // is stretched to the canvas height at the panel's top left.
    EXPECT_EQ(panel.bottom - panel.top, height);
    const RECT slider = ClientRectIn(viewer.controlPanel, GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER));
    EXPECT_EQ(slider.left, 0);
    EXPECT_EQ(slider.top, 0);
    EXPECT_EQ(slider.bottom - slider.top, 512);
}

TEST_F(ShellTest, PanelLabelsAreJapanese) {
    EXPECT_EQ(GetACP(), 932u) << "the Wine prefix must run with the Japanese code page";
    struct Label {
        int id;
        const wchar_t* text;
    };
    const Label labels[] = {
        {IDC_PICK_COLOUR_1, L"\u8272\uff11"},
        {IDC_PICK_COLOUR_2, L"\u8272\uff12"},
        {IDC_PICK_COLOUR_3, L"\u8272\uff13"},
        {IDC_PICK_BACKGROUND, L"\u80cc\u666f"},
        {IDC_ROTATE_BUTTON, L"\u56de\u8ee2 \uff0f \u53cd\u8ee2"},
        {IDC_HORIZONTAL_CUT, L"\u6c34\u5e73\u30ab\u30c3\u30c8"},
        {IDC_VERTICAL_CUT, L"\u5782\u76f4\u30ab\u30c3\u30c8"},
        {IDC_VERTEX_CUT, L"\u9802\u70b9\u30ab\u30c3\u30c8"},
        {IDC_CLEAR_BUTTON, L"CLEAR"},
        {IDC_BRIGHTNESS_BOX, L"\u8f1d\u5ea6\u88dc\u6b63"},
    };
    for (const Label& label : labels) {
        EXPECT_EQ(WideTextOf(viewer.controlPanel, label.id), label.text) << label.id;
    }
}

TEST_F(ShellTest, HexTextsUseTheGothicFaceAndShowThePickedColours) {
    HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageW(viewer.controlPanel, IDC_HEX_COLOUR_1, WM_GETFONT, 0, 0));
    EXPECT_EQ(font, panelRoom.fonts.HexText());
    LOGFONTW description = {};
    ASSERT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lfHeight, 12);
    EXPECT_EQ(description.lfWeight, 400);
    EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af");  // ＭＳ ゴシック
    // Two hexadecimal digits for each channel: slot 3 holds 90 in red, which is 5 * 16 + 10 and so
    // 5A.
    EXPECT_EQ(HexText(0), "DC DC DC");
    EXPECT_EQ(HexText(1), "FA FA FA");
    EXPECT_EQ(HexText(2), "AA AA AA");
    EXPECT_EQ(HexText(3), "5A 5A 5A");
}

TEST_F(ShellTest, ClosingEndsTheLoopWithCodeZeroAndReleasesTheSurface) {
    HWND main = viewer.mainWindow;
    EXPECT_EQ(CloseProgram(), 0);
    // Set before the checks that follow, so that TearDown does not close a second time; that would
    // wait through every round for a quit message and return -1.
    closed_ = true;
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(viewer.memoryDC, nullptr);
    EXPECT_EQ(viewer.canvasDC.get(), nullptr);
    EXPECT_EQ(viewer.clearBrush, nullptr);
    // SetUp removed the file before the start, so any text in it was written during this run.
    EXPECT_FALSE(ReadSettingsFile().empty());
}

// What the rooms held for the program's life is released by the close itself,
// not by whatever comes after it: the swatch brushes, the panel's fonts, the
// tooltip with its focus hook, the canvas's window and DC.
TEST_F(ShellTest, ClosingReleasesWhatEachRoomHeld) {
    HBRUSH brushes[pickSlotCount] = {};
    // Raw handles are copied out first, since the close empties the owners and the handles are
    // then the only way to ask whether the objects still exist.
    for (int slot = 0; slot < pickSlotCount; ++slot) brushes[slot] = viewer.pickedBrushes[slot].get();
    const HFONT hexFont = panelRoom.fonts.HexText();
    const HWND tips = panelRoom.tips.window.get();
    // A null handle would let the IsWindow check after the close pass without proving a thing.
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(canvasRoom.window, nullptr);
    EXPECT_EQ(canvasRoom.window, CanvasWindow()) << "the canvas's window, as it was made";

    EXPECT_EQ(CloseProgram(), 0);
    closed_ = true;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        EXPECT_FALSE(viewer.pickedBrushes[slot].IsSet()) << "slot " << slot;
        // GetObjectType gives 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(brushes[slot]), 0u) << "slot " << slot << "'s brush still exists";
    }
    EXPECT_EQ(panelRoom.fonts.HexText(), nullptr);
    EXPECT_EQ(GetObjectType(hexFont), 0u) << "the hex texts' font still exists";
    EXPECT_FALSE(panelRoom.tips.window.IsSet());
    EXPECT_FALSE(panelRoom.tips.focusHook.IsSet());
    EXPECT_FALSE(IsWindow(tips));
    EXPECT_EQ(canvasRoom.window, nullptr);
}

TEST_F(ShellTest, TheCloseCommandOfTheSystemMenuClosesTheProgram) {
    HWND main = viewer.mainWindow;
    SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    int exitCode = -1;
    bool quit = false;
    for (int round = 0; round < 50 && !quit; ++round) quit = PumpMessages(&exitCode);
    closed_ = true;
    EXPECT_TRUE(quit);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(IsWindow(main));
}

// Every offered granularity read from the file gives its step and radius.
TEST(ShellGranularity, DerivesStepAndRadiusFromTheGranularityRead) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        // The file must be in place before the start, which reads it. For 16 the step becomes 180
        // / 15 = 12 and the axis vector -255 / 15 = -17.
        WriteSettingsFile("M0=" + std::to_string(n) + "\n");
        StartProgram();
        EXPECT_EQ(viewer.granularity, n);
        EXPECT_EQ(viewer.cellStep, CellStepFor(n));
        EXPECT_EQ(viewer.dotRadius, DotRadiusFor(CellStepFor(n)));
        EXPECT_DOUBLE_EQ(viewer.axisVectors[0][0], -255.0 / (n - 1));
        EXPECT_EQ(CloseProgram(), 0);
    }
    // Without the fixture there is no TearDown to remove the file.
    RemoveSettingsFile();
}
