// The whole window on the screen, whatever its size, its DPI and its fonts.
// Run in prefixes of several DPIs, on screens of several sizes
// (TINTBOX_WINE_SCREEN) and with only DejaVu's fonts: the scale the window is
// drawn at (TINTBOX_EXPECTED_SCALE_DPI, the monitor's DPI TINTBOX_EXPECTED_DPI
// where it fits), the window on the work area with its caption, the picture,
// a pick and a copy at that scale, and a panel laid out for faces that exist.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/application.h"
#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "common/window_fit.h"
#include "panel/panel_room.h"
#include "render/projection.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"
#include "support/colours.h"
#include "support/scaled_layout.h"
#include "tests/geometry/test_geometry.h"

namespace {

int EnvironmentNumber(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

int MonitorDpi() {
    return EnvironmentNumber("TINTBOX_EXPECTED_DPI", baseDpi);
}

int ExpectedScaleDpi() {
    return EnvironmentNumber("TINTBOX_EXPECTED_SCALE_DPI", MonitorDpi());
}

// The panel's height at 100 % with the faces the design names (the IPA
// Gothic faces under their names, in the usual prefix).
constexpr int panelHeightWithWantedFace = 554;

RECT WindowRect(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

void ExpectInside(const RECT& inner, const RECT& outer) {
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.right, outer.right);
    EXPECT_LE(inner.bottom, outer.bottom);
}

// The face the system draws for `font`, and whether it is of fixed pitch.
struct DrawnFace {
    std::wstring face;
    bool fixedPitch;
};
DrawnFace FaceDrawnFor(HFONT font) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {face, (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0};
}

std::wstring FaceAskedFor(HFONT font) {
    LOGFONTW asked = {};
    GetObjectW(font, sizeof asked, &asked);
    return asked.lfFaceName;
}

std::string Utf8(const std::wstring& text) {
    std::string bytes(text.size() * 3 + 1, '\0');
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(size > 0 ? static_cast<size_t>(size - 1) : 0);
    return bytes;
}

class ScreenFitTest : public ProgramTest {
protected:
    int Scale() const { return viewer.scaled.dpi; }
    int32_t S(int32_t length) const { return ScaleLength(length, Scale()); }
};

TEST_F(ScreenFitTest, TheWindowIsDrawnAtTheLargestScaleThatFits) {
    EXPECT_EQ(WindowDpi(viewer.mainWindow), MonitorDpi()) << "the monitor's own";
    EXPECT_EQ(Scale(), ExpectedScaleDpi());
}

// The whole window lies on the work area of its monitor, and so on the
// screen; on a screen too small even for 100 % (TINTBOX_SCREEN_TOO_SMALL), its
// top left is the work area's, so that the caption is on it.
TEST_F(ScreenFitTest, TheWholeWindowIsOnTheWorkArea) {
    const RECT window = WindowRect(viewer.mainWindow);
    SCOPED_TRACE(testing::Message() << "window " << window.left << ", " << window.top << " to " << window.right << ", "
                                    << window.bottom);
    const RECT work = WorkArea();
    if (EnvironmentNumber("TINTBOX_SCREEN_TOO_SMALL", 0)) {
        EXPECT_EQ(window.left, work.left);
        EXPECT_EQ(window.top, work.top);
        EXPECT_GT(window.bottom, work.bottom) << "the screen is too small for the window";
        return;
    }
    ExpectInside(window, work);
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ExpectInside(window, screen);
    ExpectInside(WindowRect(CanvasWindow()), screen);
    ExpectInside(WindowRect(GetDlgItem(viewer.controlPanel, IDC_BRIGHTNESS_BOX)), screen);
}

// Everything at the one scale: canvas, frame, panel, slider and hex font, and
// the panel as wide as its template at the monitor's DPI, rescaled.
TEST_F(ScreenFitTest, CanvasPanelAndFontsAtTheChosenScale) {
    ExpectLayoutAtCurrentScale(Placement::ByProgram);
    const RECT panel = RectInMainWindow(viewer.controlPanel);
    // The panel as its template lays it out at the monitor's DPI, rescaled.
    RECT templateSize = {0, 0, test_geometry::panelUnitsWidth, test_geometry::panelUnitsHeight};
    MapDialogRect(viewer.controlPanel, &templateSize);
    EXPECT_EQ(panel.right - panel.left, RescaledLength(templateSize.right, MonitorDpi(), Scale()));
}

// The panel is laid out for faces the system has: the labels' face and the
// hex texts' are drawn as themselves, the hex texts' of fixed pitch, and the
// panel no taller than a quarter more than with the faces the design names.
TEST_F(ScreenFitTest, ThePanelIsLaidOutForFacesThatExist) {
    const auto labelFont =
        reinterpret_cast<HFONT>(SendDlgItemMessageW(viewer.controlPanel, IDC_ROTATE_BUTTON, WM_GETFONT, 0, 0));
    const std::wstring asked = FaceAskedFor(labelFont);
    std::printf("The labels' face: %s; the hex texts': %s\n", Utf8(asked).c_str(),
                Utf8(FaceAskedFor(panelRoom.fonts.HexText())).c_str());
    EXPECT_EQ(FaceDrawnFor(labelFont).face, asked) << "the labels' face is drawn as itself";

    const DrawnFace hex = FaceDrawnFor(panelRoom.fonts.HexText());
    EXPECT_EQ(hex.face, FaceAskedFor(panelRoom.fonts.HexText())) << "the hex texts' face is drawn as itself";
    EXPECT_TRUE(hex.fixedPitch) << "the hex texts' face is of fixed pitch";

    RECT templateSize = {0, 0, test_geometry::panelUnitsWidth, test_geometry::panelUnitsHeight};
    MapDialogRect(viewer.controlPanel, &templateSize);
    const int height = RescaledLength(templateSize.bottom, MonitorDpi(), Scale());
    EXPECT_LE(height, S(panelHeightWithWantedFace) * 5 / 4);
}

// The radio buttons' circles and the check box's box whole inside their
// controls at the scale the window is drawn at, also where that is below the
// screen's: the part's dark outline never runs into the control's first or
// last row, and the part is there.
TEST_F(ScreenFitTest, TheButtonsCirclesAndBoxAreWhole) {
    for (int id : {IDC_HORIZONTAL_CUT, IDC_VERTICAL_CUT, IDC_VERTEX_CUT, IDC_BRIGHTNESS_BOX}) {
        SCOPED_TRACE(testing::Message() << "control " << id << " at " << Scale() << " dpi");
        HWND button = GetDlgItem(viewer.controlPanel, id);
        const RECT onScreen = WindowRect(button);
        if (onScreen.bottom > GetSystemMetrics(SM_CYSCREEN) || onScreen.right > GetSystemMetrics(SM_CXSCREEN)) {
            continue;  // off a screen too small for the window: nothing of it to read
        }
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client = {};
        GetClientRect(button, &client);
        HDC dc = GetDC(button);
        const auto dark = [dc](int x, int y) {
            const COLORREF c = GetPixel(dc, x, y);
            return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 140;
        };
        // The part stands at the left, no wider than the control is high.
        int darkInFirstRow = 0, darkInLastRow = 0, darkInPart = 0;
        for (int x = 0; x < client.bottom && x < client.right; ++x) {
            if (dark(x, 0)) ++darkInFirstRow;
            if (dark(x, client.bottom - 1)) ++darkInLastRow;
            for (int y = 0; y < client.bottom; ++y) darkInPart += dark(x, y) ? 1 : 0;
        }
        ReleaseDC(button, dc);
        EXPECT_EQ(darkInFirstRow, 0);
        EXPECT_EQ(darkInLastRow, 0);
        EXPECT_GT(darkInPart, client.bottom / 2) << "the part's outline";
    }
}

// A pick at the scaled place of a corner picks its colour, and the copy
// puts it on the clipboard.
TEST_F(ScreenFitTest, APickAndACopyAtTheChosenScale) {
    ViewerModel at100 = viewer;
    SetDisplayScale(at100, baseDpi);
    const int last = at100.granularity - 1;
    for (int corner = 0; corner < 7; ++corner) {
        const int a = corner & 1 ? last : 0, b = corner & 2 ? last : 0, c = corner & 4 ? last : 0;
        const PixelPoint place = SamplePosition(at100, a, b, c);
        const uint32_t colour = SampleColour(at100, a, b, c);
        const COLORREF expected = RGB(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        const CanvasPoint at(place.x, place.y, Scale());
        EXPECT_EQ(at.OnScreen(), expected) << "corner " << corner << " on the screen";
        at.LeftClick();
        PumpMessages();
        EXPECT_EQ(HexText(firstColourSlot), HexOf(expected)) << "corner " << corner;
    }
    SetFocus(viewer.mainWindow);
    PressKey('C', true);
    std::wstring picked = L"\u8272\uff11\t#";  // 色１, then the hex digits without their spaces
    for (char digit : HexText(firstColourSlot)) {
        if (digit != ' ') picked += static_cast<wchar_t>(digit);
    }
    EXPECT_EQ(UnicodeClipboardText().substr(0, picked.size()), picked);
}

}  // namespace
