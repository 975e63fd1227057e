// The swatches' frames and the cues under a contrast theme, in real pixels:
// the pick target's swatch framed in the highlight wherever the target goes;
// a left click on a swatch or a hex text choosing that slot; and with a
// contrast theme (the system's answer to SPI_GETHIGHCONTRAST emulated, the
// import wrapped at link time) a frame in the window text colour on every
// swatch, the keyboard cues in the highlight inside the window colour, and
// the frame on the canvas unchanged.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas/canvas_keyboard.h"
#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"
#include "support/frame_capture.h"

namespace {

bool contrastOn = false;

}  // namespace

extern decltype(&SystemParametersInfoW) realSystemParametersInfoW asm("___real__imp__SystemParametersInfoW@16");

namespace {

BOOL WINAPI EmulatedSystemParametersInfoW(UINT action, UINT size, void* data, UINT flags) {
    if (action != SPI_GETHIGHCONTRAST) return realSystemParametersInfoW(action, size, data, flags);
    auto* contrast = static_cast<HIGHCONTRASTW*>(data);
    contrast->dwFlags = contrastOn ? HCF_HIGHCONTRASTON : 0;
    contrast->lpszDefaultScheme = nullptr;
    return TRUE;
}

}  // namespace

decltype(&SystemParametersInfoW) wrapSystemParametersInfoW asm("___wrap__imp__SystemParametersInfoW@16") =
    EmulatedSystemParametersInfoW;

namespace {

COLORREF SlotColour(int slot) {
    return ToColorRef(viewer.pickedColors[slot]);
}

// A control's pixels as the screen shows them, once everything is painted,
// row by row, red in the low byte.
std::vector<COLORREF> ControlPixels(HWND control, SIZE size) {
    RedrawWindow(viewer.controlPanel, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels;
    const auto* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < size.cx * size.cy; ++i) {
        pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return pixels;
}

// Every pixel of every part of a slot's swatch against what it must be:
// within `contrast` pixels of the swatch's outer edge the window text
// colour, within `target` more the highlight, and the slot's colour elsewhere.
testing::AssertionResult SwatchAsExpected(int slot, int contrast, int target) {
    const int first = slot == backgroundSlot ? IDC_SWATCH_FRAME_TOP : ColourSwatchId(slot);
    const int last = slot == backgroundSlot ? IDC_SWATCH_FRAME_BOTTOM : ColourSwatchId(slot);
    RECT swatch = {};
    for (int id = first; id <= last; ++id) {
        RECT r = {};
        GetWindowRect(Item(id), &r);
        UnionRect(&swatch, &swatch, &r);
    }
    int mismatches = 0;
    std::string firstMismatch;
    for (int id = first; id <= last; ++id) {
        RECT r = {};
        GetWindowRect(Item(id), &r);
        const SIZE size = {r.right - r.left, r.bottom - r.top};
        const std::vector<COLORREF> pixels = ControlPixels(Item(id), size);
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const int sx = r.left + x, sy = r.top + y;
                const int edge =
                    std::min({sx - swatch.left, swatch.right - 1 - sx, sy - swatch.top, swatch.bottom - 1 - sy});
                const COLORREF expected = edge < contrast            ? GetSysColor(COLOR_WINDOWTEXT)
                                          : edge < contrast + target ? GetSysColor(COLOR_HIGHLIGHT)
                                                                     : SlotColour(slot);
                const COLORREF actual = pixels[static_cast<size_t>(y * size.cx + x)];
                if (actual == expected) continue;
                if (mismatches++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, " first in %d at (%d, %d): %06lX, not %06lX", id, x, y,
                                  static_cast<unsigned long>(actual), static_cast<unsigned long>(expected));
                    firstMismatch = text;
                }
            }
        }
    }
    if (mismatches == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << mismatches << " pixels of slot " << slot << " differ;" << firstMismatch;
}

// F6 to the canvas, so that its cue shows.
void FocusCanvasByKeyboard() {
    if (GetFocus() != CanvasWindow()) PressKeyWith(VK_F6, {});
    ASSERT_EQ(GetFocus(), CanvasWindow());
}

int FrameWidth() {
    return ScaleLength(2, viewer.scaled.dpi);
}

class SwatchFramesTest : public ProgramTest {
protected:
    void SetUp() override {
        contrastOn = false;
        ProgramTest::SetUp();
        FocusMainWindow();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        contrastOn = false;
    }
    static void SetContrast(bool on, UINT message) {
        contrastOn = on;
        SendMessageW(viewer.mainWindow, message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
        PumpMessages();
    }
    // Every swatch framed as the target and the contrast theme say.
    static void ExpectFrames(int target, bool contrast, const char* when) {
        SCOPED_TRACE(when);
        for (int slot = 0; slot < pickSlotCount; ++slot) {
            EXPECT_TRUE(SwatchAsExpected(slot, contrast ? 1 : 0, slot == target ? FrameWidth() : 0));
        }
    }
};

TEST_F(SwatchFramesTest, ThePickTargetsSwatchIsFramedWhereverTheTargetGoes) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        ASSERT_NE(SlotColour(slot), GetSysColor(COLOR_HIGHLIGHT));
    }
    ExpectFrames(1, false, "at start, colour 1");
    struct Case {
        int button, target;
    };
    for (const Case c : {Case{IDC_PICK_COLOUR_3, 3}, Case{IDC_PICK_BACKGROUND, 0}, Case{IDC_ROTATE_BUTTON, -1},
                         Case{IDC_PICK_COLOUR_2, 2}}) {
        ClickButton(c.button);
        ExpectFrames(c.target, false, "a button");
    }
    // A right click on the canvas moves the target on, and the frame with it.
    CanvasPoint(2, 2, viewer.scaled.dpi).Move();
    CanvasPoint(2, 2, viewer.scaled.dpi).RightClick();
    PumpMessages();
    ASSERT_EQ(viewer.interactionMode, 3);
    ExpectFrames(3, false, "a right click on the canvas");
    // A pick repaints the swatch with the frame on it.
    PutTextOnClipboard(L"#102030");
    PressKeyWith('V', {VK_CONTROL});
    PumpMessages();
    ASSERT_EQ(SlotColour(3), RGB(0x10, 0x20, 0x30));
    ExpectFrames(3, false, "a new colour in the target");
}

TEST_F(SwatchFramesTest, ALeftClickOnASwatchOrAHexTextMakesItsSlotTheTarget) {
    struct Case {
        int id, slot;
        bool fromRotate;
        bool toControl;  // the click reaches the control itself, as it would one that takes clicks
    };
    const Case cases[] = {
        {IDC_COLOUR_SWATCH_3, 3, false, false},     {IDC_HEX_BACKGROUND, 0, false, false},
        {IDC_HEX_COLOUR_2, 2, false, false},        {IDC_SWATCH_FRAME_LEFT, 0, true, false},
        {IDC_SWATCH_FRAME_BOTTOM, 0, false, false}, {IDC_COLOUR_SWATCH_1, 1, true, false},
        {IDC_HEX_COLOUR_3, 3, true, false},         {IDC_HEX_BACKGROUND, 0, true, true},
        {IDC_COLOUR_SWATCH_2, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ClickButton(c.fromRotate ? IDC_ROTATE_BUTTON : IDC_PICK_COLOUR_1);
        RECT r = {};
        GetWindowRect(Item(c.id), &r);
        POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(viewer.controlPanel, &centre);
        // The statics let the click through to the panel, as the system delivers it.
        ASSERT_EQ(SendMessageW(Item(c.id), WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2)),
                  HTTRANSPARENT);
        if (c.toControl) {
            SendMessageW(Item(c.id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            SendMessageW(Item(c.id), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        } else {
            SendMessageW(viewer.controlPanel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
            SendMessageW(viewer.controlPanel, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        }
        PumpMessages();
        EXPECT_EQ(viewer.interactionMode, c.slot);
        for (int slot = 0; slot < pickSlotCount; ++slot) {
            EXPECT_EQ(Checked(PickTargetButtonId(slot)), slot == c.slot) << slot;
        }
        EXPECT_FALSE(Checked(IDC_ROTATE_BUTTON));
        EXPECT_EQ(GetFocus(), viewer.mainWindow) << "as after a click on the button";
        ExpectFrames(c.slot, false, "after the click");
    }
    // A click on the panel between its controls changes nothing.
    ClickButton(IDC_PICK_COLOUR_2);
    SendMessageW(viewer.controlPanel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    PumpMessages();
    EXPECT_EQ(viewer.interactionMode, 2);
}

TEST_F(SwatchFramesTest, AContrastThemeFramesEverySwatchAndDrawsTheCuesInTheSystemsColours) {
    FocusCanvasByKeyboard();
    PressKeyWith(VK_HOME, {});
    const std::vector<COLORREF> pickFrame = CapturePixels(viewer.memoryDC, viewer.scaled.canvasSize);
    struct Case {
        bool on;
        UINT message;
    };
    for (const Case c : {Case{true, WM_SETTINGCHANGE}, Case{false, WM_SYSCOLORCHANGE}, Case{true, WM_SYSCOLORCHANGE},
                         Case{false, WM_SETTINGCHANGE}}) {
        SCOPED_TRACE(std::string(c.on ? "on" : "off") + (c.message == WM_SETTINGCHANGE ? ", setting" : ", colours"));
        SetContrast(c.on, c.message);
        ExpectFrames(1, c.on, "the swatches");
        EXPECT_EQ(CapturePixels(viewer.memoryDC, viewer.scaled.canvasSize), pickFrame) << "the frame is the same";
        // The dot's rings: from the inside out, the inner colour, then the outer one.
        PixelPoint at = {};
        ASSERT_TRUE(KeyboardDotPlace(&at));
        HDC dc = GetDC(CanvasWindow());
        std::vector<COLORREF> ring;
        for (int x = at.x + viewer.dotRadius + 1; x <= at.x + KeyboardCueRadius() + 1; ++x) {
            ring.push_back(GetPixel(dc, x, at.y));
        }
        ReleaseDC(CanvasWindow(), dc);
        const COLORREF inner = c.on ? GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0);
        const COLORREF outer = c.on ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 255);
        size_t firstInner = ring.size(), lastInner = 0, firstOuter = ring.size(), lastOuter = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            if (ring[i] == inner) firstInner = std::min(firstInner, i), lastInner = i;
            if (ring[i] == outer) firstOuter = std::min(firstOuter, i), lastOuter = i;
        }
        ASSERT_LT(firstInner, ring.size()) << "no ring of the inner colour";
        ASSERT_LT(firstOuter, ring.size()) << "no ring of the outer colour";
        EXPECT_LT(lastInner, firstOuter) << "the inner ring inside the outer one";
        EXPECT_GE(lastOuter - firstInner + 1, static_cast<size_t>(2 * ScaleLength(2, viewer.scaled.dpi)));
    }
    // Rotate mode's focus rectangle: the highlight inside the window colour,
    // over the same frame.
    ClickButton(IDC_ROTATE_BUTTON);
    const std::vector<COLORREF> rotateFrame = CapturePixels(viewer.memoryDC, viewer.scaled.canvasSize);
    SetContrast(true, WM_SETTINGCHANGE);
    FocusCanvasByKeyboard();
    EXPECT_EQ(CapturePixels(viewer.memoryDC, viewer.scaled.canvasSize), rotateFrame);
    const int inset = ScaleLength(2, viewer.scaled.dpi), width = ScaleLength(1, viewer.scaled.dpi);
    const int middle = viewer.scaled.canvasSize / 2, farSide = viewer.scaled.canvasSize - inset - 1;
    HDC dc = GetDC(CanvasWindow());
    EXPECT_EQ(GetPixel(dc, inset, middle), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, inset + width, middle), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, middle, farSide), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetPixel(dc, middle, farSide - width), GetSysColor(COLOR_HIGHLIGHT));
    ReleaseDC(CanvasWindow(), dc);
}

// A contrast theme on at start: the frames are there from the first paint.
TEST_F(SwatchFramesTest, AContrastThemeOnAtStartFramesTheSwatchesAtOnce) {
    ASSERT_EQ(CloseProgram(), 0);
    contrastOn = true;
    StartProgram();
    PumpMessages();
    ExpectFrames(1, true, "at start");
}

}  // namespace
