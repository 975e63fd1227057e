// WM_DPICHANGED as the system sends it and as another program may forge it:
// the program takes the DPI from the window itself, a suggested rectangle only
// where it is meant for that DPI and has the size the window needs there, and
// it always ends at the size of its real scale, on the screen. Any sequence of
// changes ends pixel for pixel where the program started. The window's DPI is
// emulated (emulated/window_dpi.h): Wine keeps every window at the prefix's.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "common/window_fit.h"
#include "render/frame_layout.h"
#include "render/render_room.h"
#include "emulated/window_dpi.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/gdi_objects.h"
#include "tests/geometry/test_geometry.h"

namespace {

RECT WindowRect() {
    RECT rect = {};
    GetWindowRect(viewer.mainWindow, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Everything of the window that follows from its scale: its rectangle, the
// canvas's, every control's in the panel and its font's height, and the
// client area's pixels.
struct Layout {
    int dpi = 0;
    RECT window = {};
    RECT canvas = {};
    std::vector<RECT> controls;
    std::vector<int> fontHeights;
    std::vector<uint32_t> pixels;
};

// Passes when the two are the same, pixel for pixel; otherwise says what differs.
testing::AssertionResult SameLayout(const Layout& is, const Layout& was) {
    std::string differs;
    if (is.dpi != was.dpi) differs += " the scale";
    if (!SameRect(is.window, was.window)) differs += " the window";
    if (!SameRect(is.canvas, was.canvas)) differs += " the canvas";
    bool controls = is.controls.size() == was.controls.size();
    for (size_t i = 0; controls && i < is.controls.size(); ++i) controls = SameRect(is.controls[i], was.controls[i]);
    if (!controls) differs += " the controls";
    if (is.fontHeights != was.fontHeights) differs += " the fonts";
    if (is.pixels != was.pixels) differs += " the pixels";
    if (differs.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "differ:" << differs;
}

std::vector<uint32_t> ClientPixels() {
    RECT client = {};
    GetClientRect(viewer.mainWindow, &client);
    const HDC windowDC = GetDC(viewer.mainWindow);
    const HDC copy = CreateCompatibleDC(windowDC);
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, client.right, client.bottom, windowDC, 0, 0, SRCCOPY);
    SelectObject(copy, previous);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * static_cast<size_t>(client.bottom));
    GetDIBits(copy, bitmap, 0, static_cast<UINT>(client.bottom), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(viewer.mainWindow, windowDC);
    return pixels;
}

Layout CurrentLayout() {
    PumpMessages();
    UpdateWindow(viewer.mainWindow);
    Layout layout;
    layout.dpi = viewer.scaled.dpi;
    layout.window = WindowRect();
    GetWindowRect(CanvasWindow(), &layout.canvas);
    for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&rect), 2);
        layout.controls.push_back(rect);
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        layout.fontHeights.push_back(font.lfHeight);
    }
    layout.pixels = ClientPixels();
    return layout;
}

// The window's frame at `dpi`, as the system measures it.
SIZE FrameAt(int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame = {};
    const auto style = static_cast<DWORD>(GetWindowLongW(viewer.mainWindow, GWL_STYLE));
    if (adjust) {
        adjust(&frame, style, FALSE, 0, static_cast<UINT>(dpi));
    } else {
        AdjustWindowRectEx(&frame, style, FALSE, 0);
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

class DpiMessageTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        start_ = CurrentLayout();
        // The panel as created, from its template's size in dialog units.
        RECT templateSize = {0, 0, test_geometry::panelUnitsWidth, test_geometry::panelUnitsHeight};
        MapDialogRect(viewer.controlPanel, &templateSize);
        panelAt96_ = {templateSize.right, templateSize.bottom};
    }
    void TearDown() override {
        ProgramTest::TearDown();
        EmulateWindowDpi(0);
    }

    // What the window needs where its monitor has `monitorDpi`: the scale it
    // is drawn at and its outer size.
    WindowFitFacts FactsAt(int monitorDpi) const {
        const RECT work = WorkArea();
        const SIZE frame = FrameAt(monitorDpi);
        return {
            monitorDpi,   {work.left, work.top, work.right, work.bottom}, frame.cx, frame.cy, baseDpi, panelAt96_.cx,
            panelAt96_.cy};
    }

    // The window wholly on the work area, drawn at the scale chosen for the
    // monitor's DPI, at the size that scale needs (to the pixel where the
    // program chose its rectangle, within a few where it took the suggestion).
    void ExpectAtRealScale(int monitorDpi, int slack) const {
        SCOPED_TRACE(testing::Message() << "monitor at " << monitorDpi << " dpi");
        const WindowFitFacts facts = FactsAt(monitorDpi);
        const int dpi = ChooseWindowDpi(facts);
        EXPECT_EQ(viewer.scaled.dpi, dpi);
        const WindowSize size = WindowSizeAt(facts, dpi);
        const RECT window = WindowRect();
        EXPECT_NEAR(window.right - window.left, size.width, slack);
        EXPECT_NEAR(window.bottom - window.top, size.height, slack);
        const RECT work = WorkArea();
        EXPECT_GE(window.left, work.left);
        EXPECT_GE(window.top, work.top);
        EXPECT_LE(window.right, work.right);
        EXPECT_LE(window.bottom, work.bottom);
        RECT canvas = {};
        GetClientRect(CanvasWindow(), &canvas);
        EXPECT_EQ(canvas.right, ScaleLength(canvasSize, dpi));
        BITMAP frame = {};
        GetObjectW(renderRoom.surface.Bitmap(), sizeof frame, &frame);
        EXPECT_EQ(frame.bmWidth, FrameRowPixels(ScaleLength(canvasSize, dpi)));
        EXPECT_EQ(renderRoom.surface.Width(), ScaleLength(canvasSize, dpi));
    }

    // The window's rectangle at `dpi`, grown about its centre, as the system suggests it.
    static RECT ScaledSuggestion(int dpi) {
        const RECT window = WindowRect();
        const int width = MulDiv(window.right - window.left, dpi, viewer.scaled.dpi);
        const int height = MulDiv(window.bottom - window.top, dpi, viewer.scaled.dpi);
        const int left = (window.left + window.right - width) / 2, top = (window.top + window.bottom - height) / 2;
        return {left, top, left + width, top + height};
    }

    static void Send(int windowDpi, WPARAM wParam, LPARAM lParam) {
        EmulateWindowDpi(windowDpi);
        SendMessageW(viewer.mainWindow, WM_DPICHANGED, wParam, lParam);
        PumpMessages();
    }

    Layout start_;
    SIZE panelAt96_ = {};
};

// Where the suggestion cannot be taken, the program works out its own
// rectangle, centred where the window was.
TEST_F(DpiMessageTest, WithoutAUsableSuggestionTheWindowTakesItsOwnRectangle) {
    struct Case {
        const char* what;
        bool rectGiven;
        RECT rect;
        LPARAM address;
    };
    const Case cases[] = {
        {"no rectangle", false, {}, 0},
        {"a zero-sized one", true, {300, 200, 300, 200}, 0},
        {"one too small by a third", true, {100, 100, 813, 699}, 0},
        {"one of another process: an address not mapped here", false, {}, 0x10},
        {"the client area of 106 x 2 of a forged message", true, {271, 400, 383, 431}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT before = WindowRect();
        RECT rect = c.rect;
        const LPARAM lParam = c.rectGiven ? reinterpret_cast<LPARAM>(&rect) : c.address;
        Send(144, MAKEWPARAM(144, 144), lParam);
        ExpectAtRealScale(144, 0);
        const RECT after = WindowRect();
        EXPECT_NEAR(after.left + after.right, before.left + before.right, 1) << "centred where it was";
        EXPECT_NEAR(after.top + after.bottom, before.top + before.bottom, 1) << "centred where it was";
        Send(baseDpi, MAKEWPARAM(baseDpi, baseDpi), 0);
        EXPECT_TRUE(SameLayout(CurrentLayout(), start_)) << "back at 96 dpi as it started";
    }
}

// A wParam that is not the window's DPI is not trusted, nor is the rectangle
// it came with; a message of the DPI the window already has changes nothing,
// not even with a rectangle of the window's own size somewhere else.
TEST_F(DpiMessageTest, AWParamThatDisagreesWithTheWindowIsNotTrusted) {
    // The window's rectangle moved by 40 x 30 pixels, towards the middle of the work area.
    const auto ownSizeMoved = [] {
        RECT rect = WindowRect();
        const RECT work = WorkArea();
        OffsetRect(&rect, rect.left - work.left >= 40 ? -40 : 40, rect.top - work.top >= 30 ? -30 : 30);
        return rect;
    };
    RECT moved = ownSizeMoved();
    Send(0, MAKEWPARAM(baseDpi, baseDpi), reinterpret_cast<LPARAM>(&moved));
    EXPECT_TRUE(SameLayout(CurrentLayout(), start_)) << "the same DPI with the window's own size, moved, at 96 dpi";

    RECT for144 = ScaledSuggestion(144);
    Send(0, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&for144));
    EXPECT_TRUE(SameLayout(CurrentLayout(), start_)) << "the window is still at 96 dpi";

    RECT for192 = ScaledSuggestion(192);
    Send(144, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&for192));
    ExpectAtRealScale(144, 0);

    const Layout at144 = CurrentLayout();
    RECT elsewhere = {0, 0, 800, 600};
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&elsewhere));
    EXPECT_TRUE(SameLayout(CurrentLayout(), at144)) << "the same DPI again changes nothing";
    moved = ownSizeMoved();
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&moved));
    EXPECT_TRUE(SameLayout(CurrentLayout(), at144)) << "the same DPI with the window's own size, moved, at 144 dpi";
    Send(144, MAKEWPARAM(96, 144), 0);
    EXPECT_TRUE(SameLayout(CurrentLayout(), at144)) << "halves that differ";
}

// The system's own message: the suggested rectangle is taken where it has the
// size the scale needs, moved onto the work area where it reaches past it.
TEST_F(DpiMessageTest, TheSystemsSuggestionIsTakenOnTheScreen) {
    RECT suggested = ScaledSuggestion(144);
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ExpectAtRealScale(144, 4);
    EXPECT_TRUE(SameRect(WindowRect(), suggested));

    const RECT work = WorkArea();
    const int width = suggested.right - suggested.left, height = suggested.bottom - suggested.top;
    RECT offTheEdge = {work.right - width / 2, work.bottom - height / 3, 0, 0};
    offTheEdge.right = offTheEdge.left + width;
    offTheEdge.bottom = offTheEdge.top + height;
    Send(120, MAKEWPARAM(120, 120), 0);
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&offTheEdge));
    ExpectAtRealScale(144, 4);
    EXPECT_EQ(WindowRect().right, work.right);
    EXPECT_EQ(WindowRect().bottom, work.bottom);
}

// A monitor whose scale the screen cannot hold: the window is drawn at the
// largest step that fits, and a pick there picks what it shows.
TEST_F(DpiMessageTest, AMonitorScaleTooLargeForTheScreenDrawsAtALowerOne) {
    RECT suggested = ScaledSuggestion(288);
    Send(288, MAKEWPARAM(288, 288), reinterpret_cast<LPARAM>(&suggested));
    ExpectAtRealScale(288, 0);
    EXPECT_LT(viewer.scaled.dpi, 288);
    EXPECT_GT(viewer.scaled.dpi, baseDpi);
    const ViewerModel at100 = [] {
        ViewerModel m = viewer;
        SetDisplayScale(m, baseDpi);
        return m;
    }();
    CanvasPoint(at100.cubeCenter.x, at100.cubeCenter.y, viewer.scaled.dpi).LeftClick();
    PumpMessages();
    EXPECT_EQ(HexText(firstColourSlot), "FF FF FF") << "the white corner at the centre";
}

// 500 messages of any kind, from the system or forged: after each the window
// is at the size of its real scale on the screen, and at the end, back at
// 96 dpi, it is pixel for pixel where it started and holds no GDI object more.
TEST_F(DpiMessageTest, AnySequenceEndsAtTheRealScaleWithNothingLeftOver) {
    const std::map<DWORD, int> objectsAtStart = LiveObjects();
    std::mt19937 random(20261219);
    const int monitorDpis[] = {96, 120, 144, 168, 192, 240, 288};
    int windowDpi = baseDpi;
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(testing::Message() << "message " << i);
        if (random() % 3 == 0) windowDpi = monitorDpis[random() % 7];
        const int claimed = random() % 2 ? windowDpi : static_cast<int>(random() % 400);
        const WPARAM wParam = random() % 8 ? MAKEWPARAM(claimed, claimed) : static_cast<WPARAM>(random());
        RECT rect = random() % 2 ? ScaledSuggestion(windowDpi) : RECT{};
        if (random() % 3 == 0) {
            rect.left = static_cast<LONG>(random() % 4000) - 2000;
            rect.top = static_cast<LONG>(random() % 4000) - 2000;
            rect.right = rect.left + static_cast<LONG>(random() % 3000);
            rect.bottom = rect.top + static_cast<LONG>(random() % 3000);
        }
        const LPARAM kinds[] = {0, reinterpret_cast<LPARAM>(&rect), static_cast<LPARAM>(random() % 0x10000)};
        Send(windowDpi, wParam, kinds[random() % 3]);
        ExpectAtRealScale(windowDpi, 4);
        if (HasFailure()) break;
    }
    // Back at 96 dpi, where the window was at the start, by way of 144.
    Send(144, MAKEWPARAM(144, 144), 0);
    RECT back = start_.window;
    Send(baseDpi, MAKEWPARAM(baseDpi, baseDpi), reinterpret_cast<LPARAM>(&back));
    EXPECT_TRUE(SameLayout(CurrentLayout(), start_)) << "back at 96 dpi as it started";
    EXPECT_EQ(LiveObjects(), objectsAtStart);
}

// 96 -> 144 -> 96 with the system's suggestions: where it started, pixel for pixel.
TEST_F(DpiMessageTest, ThereAndBackEndsPixelForPixelWhereItStarted) {
    RECT there = ScaledSuggestion(144);
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&there));
    ASSERT_EQ(viewer.scaled.dpi, 144);
    RECT back = start_.window;
    Send(baseDpi, MAKEWPARAM(baseDpi, baseDpi), reinterpret_cast<LPARAM>(&back));
    EXPECT_TRUE(SameLayout(CurrentLayout(), start_));
}

// A change of the work area or of the display places the window anew: one at
// its scale on the work area stays as it is, to the pixel; one that reaches
// past the work area (moved there by hand) comes back onto it, whole. Other
// changes of the settings leave it where it is.
TEST_F(DpiMessageTest, AChangeOfTheWorkAreaOrTheDisplayPutsTheWindowOnIt) {
    RECT suggested = ScaledSuggestion(144);
    Send(144, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(viewer.scaled.dpi, 144);
    const Layout at144 = CurrentLayout();
    const LPARAM screenSize = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    SendMessageW(viewer.mainWindow, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    SendMessageW(viewer.mainWindow, WM_DISPLAYCHANGE, 32, screenSize);
    EXPECT_TRUE(SameLayout(CurrentLayout(), at144)) << "nothing to change";

    struct Change {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool placesAnew;
    };
    const Change changes[] = {
        {WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, true},
        {WM_DISPLAYCHANGE, 32, screenSize, true},
        {WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0, false},
    };
    const RECT work = WorkArea();
    for (const Change& change : changes) {
        SCOPED_TRACE(testing::Message() << "message " << change.message << ", " << change.wParam);
        SetWindowPos(viewer.mainWindow, nullptr, work.right - 300, work.bottom - 200, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT moved = WindowRect();
        SendMessageW(viewer.mainWindow, change.message, change.wParam, change.lParam);
        PumpMessages();
        if (change.placesAnew) {
            ExpectAtRealScale(144, 4);
        } else {
            EXPECT_TRUE(SameRect(WindowRect(), moved));
        }
    }
}

// A minimised window keeps its place through a change of the work area or the
// display, and comes back where it was.
TEST_F(DpiMessageTest, AMinimisedWindowComesBackWhereItWas) {
    ShowWindow(viewer.mainWindow, SW_MINIMIZE);
    PumpMessages();
    ASSERT_TRUE(IsIconic(viewer.mainWindow));
    SendMessageW(viewer.mainWindow, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    SendMessageW(viewer.mainWindow, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    ShowWindow(viewer.mainWindow, SW_RESTORE);
    PumpMessages();
    EXPECT_TRUE(SameLayout(CurrentLayout(), start_));
}

}  // namespace
