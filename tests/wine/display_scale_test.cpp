// The program at the DPI of the prefix it runs in (TINTBOX_EXPECTED_DPI: 96,
// 144 or 192) and after WM_DPICHANGED: the window, canvas and panel at the
// scaled lengths, the picture of 100 % at the scaled places, picks and pointer
// zones at the places of 100 % points, and whole frames pinned as digests.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "canvas/rotation.h"
#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "panel/panel_fonts.h"
#include "render/frame.h"
#include "render/projection.h"
#include "emulated/window_dpi.h"
#include "render/strip.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/colours.h"
#include "support/cursors.h"
#include "support/frame_cases.h"
#include "support/scaled_layout.h"

namespace {

using test_colours::black;
using test_colours::yellow;

int ExpectedDpi() {
    const char* text = std::getenv("TINTBOX_EXPECTED_DPI");
    return text ? std::atoi(text) : baseDpi;
}

int Dpi() {
    return viewer.scaled.dpi;
}

int32_t S(int32_t length) {
    return ScaleLength(length, Dpi());
}

// The picture of 100 % as the platform-free model works it out: the running
// program's settings at 96 dpi.
ViewerModel ModelAt100() {
    ViewerModel m = viewer;
    SetDisplayScale(m, baseDpi);
    return m;
}

COLORREF AsColorRef(uint32_t packed) {
    return RGB(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

// The seven corners of the cube that the surface shows, each with its 100 %
// place and its colour; the far corner hides behind the centre.
struct Corner {
    PixelPoint at100;
    COLORREF colour;
};
std::vector<Corner> VisibleCorners() {
    const ViewerModel m = ModelAt100();
    const int last = m.granularity - 1;
    std::vector<Corner> corners;
    for (int corner = 0; corner < 7; ++corner) {
        const int a = corner & 1 ? last : 0, b = corner & 2 ? last : 0, c = corner & 4 ? last : 0;
        corners.push_back({SamplePosition(m, a, b, c), AsColorRef(SampleColour(m, a, b, c))});
    }
    return corners;
}

PixelPoint YellowCorner() {
    for (const Corner& corner : VisibleCorners()) {
        if (corner.colour == yellow) return corner.at100;
    }
    ADD_FAILURE() << "no yellow corner";
    return {0, 0};
}

// The frame shows the picture of 100 % at the scaled places: the corner dots,
// the bands of the strip with their bounds, and in rotate mode the guide
// figure's lines over the dots.
void ExpectScaledPicture() {
    SCOPED_TRACE(testing::Message() << "at " << Dpi() << " dpi");
    // In rotate mode the guide figure's lines run through the corners; a cut
    // leaves some of them out.
    const bool cornersShow = viewer.interactionMode != rotateMode && viewer.cutPosition == 0;
    for (const Corner& corner : cornersShow ? VisibleCorners() : std::vector<Corner>{}) {
        const CanvasPoint at(corner.at100.x, corner.at100.y, Dpi());
        EXPECT_EQ(at.InFrame(), corner.colour) << "corner at " << corner.at100.x << ", " << corner.at100.y;
        EXPECT_EQ(at.OnScreen(), corner.colour) << "corner at " << corner.at100.x << ", " << corner.at100.y;
    }
    ViewerModel m = ModelAt100();
    std::vector<PixelRect> bands;
    std::vector<COLORREF> colours;
    WalkStripBands(m, [&](const PixelRect& band, uint32_t colour) {
        bands.push_back(band);
        colours.push_back(AsColorRef(colour));
    });
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "band " << i);
        const PixelRect& band = bands[i];
        // A bound of 100 % that falls between pixels may round to either side
        // of its scaled place: the band's rows but the first and the last.
        const int32_t top = S(band.top) + 1, bottom = S(band.bottom) - 1;
        for (int32_t x : {S(band.left), S(band.right) - 1}) {
            for (int32_t y : {top, (top + bottom) / 2, bottom - 1}) {
                if (y >= top && y < bottom) {
                    EXPECT_EQ(FramePixel(x, y), colours[i]) << "row " << y;
                }
            }
        }
        EXPECT_NE(FramePixel(S(band.left) - 1, (top + bottom) / 2), colours[i]) << "left of the strip";
        EXPECT_NE(FramePixel(S(band.right), (top + bottom) / 2), colours[i]) << "right of the strip";
    }
    if (viewer.interactionMode != rotateMode) return;
    const PixelPoint c = viewer.scaled.cubeCenter;
    const int32_t r = S(cubeRadius), w = S(hexagonHalfWidth), h = S(hexagonHalfHeight);
    for (int step = 0; step <= 8; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        EXPECT_EQ(FramePixel(c.x, c.y + r * step / 8), black) << "the edge down from the centre";
        EXPECT_EQ(FramePixel(c.x - w, c.y - h + 2 * h * step / 8), black) << "the left side";
        EXPECT_EQ(FramePixel(c.x + w, c.y - h + 2 * h * step / 8), black) << "the right side";
    }
    EXPECT_EQ(FramePixel(c.x, c.y - r), black) << "the top vertex";
}

// Every control of the panel with its place in the panel, a combo box with
// its list, and its font's height.
struct ControlPlace {
    HWND control;
    RECT rect;
    int fontHeight;
};
std::vector<ControlPlace> PanelControls() {
    std::vector<ControlPlace> places;
    for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(control, &rect);
        char className[16] = {};
        GetClassNameA(control, className, sizeof className);
        if (lstrcmpiA(className, "ComboBox") == 0) {
            SendMessageA(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
        }
        MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&rect), 2);
        const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        places.push_back({control, rect, font ? FontHeight(font) : 0});
    }
    return places;
}

// The panel's controls at toDpi / fromDpi of where and how large they were,
// to the pixel that each edge rounds to; the slider as long as the canvas.
void ExpectPanelScaled(const std::vector<ControlPlace>& before, int fromDpi, int toDpi) {
    const std::vector<ControlPlace> after = PanelControls();
    ASSERT_EQ(after.size(), before.size());
    const HWND slider = GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER);
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << GetDlgCtrlID(after[i].control));
        const RECT& was = before[i].rect;
        const RECT& is = after[i].rect;
        EXPECT_NEAR(is.top, MulDiv(was.top, toDpi, fromDpi), 1);
        if (after[i].control == GetDlgItem(viewer.controlPanel, IDC_GRANULARITY_BOX)) {
            // The box beside a drop button of the system's size, which stays
            // as large below the system's scale: wider where its texts need it.
            EXPECT_LE(is.left, MulDiv(was.left, toDpi, fromDpi) + 1);
            EXPECT_GE(is.right, MulDiv(was.right, toDpi, fromDpi) - 1);
            ExpectGranularityTextsWhole();
        } else {
            EXPECT_NEAR(is.left, MulDiv(was.left, toDpi, fromDpi), 1);
            EXPECT_NEAR(is.right, MulDiv(was.right, toDpi, fromDpi), 1);
        }
        if (after[i].control == slider) {
            EXPECT_EQ(is.bottom - is.top, S(512));
        } else if (after[i].control == GetDlgItem(viewer.controlPanel, IDC_GRANULARITY_BOX)) {
            // Wine's combo box keeps its list shorter than the height it is given
            // by the height of the closed box: the list only has to open below it.
            EXPECT_GT(is.bottom, MulDiv(was.top, toDpi, fromDpi) + 2 * S(12));
        } else {
            EXPECT_NEAR(is.bottom, MulDiv(was.bottom, toDpi, fromDpi), 1);
        }
        EXPECT_NEAR(after[i].fontHeight, MulDiv(before[i].fontHeight, toDpi, fromDpi), 1);
    }
}

class DisplayScaleTest : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        EmulateWindowDpi(0);
    }
    // The window moved to a monitor of `dpi`, as the system does it: the
    // window's DPI is then `dpi`, and WM_DPICHANGED suggests `suggestion`, by
    // default the window's rectangle scaled to the new DPI about its centre.
    RECT SendDpiChange(int dpi, const RECT* suggestion = nullptr) {
        RECT window = {};
        GetWindowRect(viewer.mainWindow, &window);
        const int from = Dpi();
        const int width = MulDiv(window.right - window.left, dpi, from);
        const int height = MulDiv(window.bottom - window.top, dpi, from);
        const int left = (window.left + window.right - width) / 2, top = (window.top + window.bottom - height) / 2;
        RECT suggested = suggestion ? *suggestion : RECT{left, top, left + width, top + height};
        EmulateWindowDpi(dpi);
        SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        return suggested;
    }
};

TEST_F(DisplayScaleTest, TheProgramTakesThePrefixsDpi) {
    EXPECT_EQ(ProgramDpi(), ExpectedDpi()) << "as the system tells it";
    EXPECT_EQ(WindowDpi(viewer.mainWindow), ExpectedDpi()) << "as the program finds it";
    EXPECT_EQ(Dpi(), ExpectedDpi());
}

TEST_F(DisplayScaleTest, WindowCanvasAndPanelAtTheScaledLengths) {
    ExpectLayoutAtCurrentScale(Placement::ByProgram);
    // The client area of 100 % (at 96 dpi in this prefix's fonts) times s,
    // within what the panel's dialog units round to at s.
    const SIZE client = ClientSize();
    // The panel is laid out by the system from its font at the DPI, whose
    // character cells grow a little more than s: 3 % of the size.
    const SIZE at100 = {707, 570};
    const int wantWidth = MulDiv(at100.cx, Dpi(), baseDpi), wantHeight = MulDiv(at100.cy, Dpi(), baseDpi);
    EXPECT_NEAR(client.cx, wantWidth, wantWidth * 3 / 100);
    EXPECT_NEAR(client.cy, wantHeight, wantHeight * 3 / 100);
}

TEST_F(DisplayScaleTest, PictureOf100PercentAtTheScaledPlaces) {
    ExpectScaledPicture();
    ClickPanelButton(IDC_ROTATE_BUTTON);
    ExpectScaledPicture();
}

// A click at the scaled place of a corner picks that corner's colour; a click
// on the black outline of the yellow dot steps inside it, as at 100 %.
TEST_F(DisplayScaleTest, ClicksAtScaledCornersPickTheirColours) {
    for (const Corner& corner : VisibleCorners()) {
        CanvasPoint(corner.at100.x, corner.at100.y, Dpi()).LeftClick();
        PumpMessages();
        EXPECT_EQ(HexText(firstColourSlot), HexOf(corner.colour))
            << "corner at " << corner.at100.x << ", " << corner.at100.y;
    }
    const PixelPoint yellowAt = CanvasPoint(YellowCorner().x, YellowCorner().y, Dpi()).Pixel();
    CanvasPoint(YellowCorner().x, YellowCorner().y, Dpi()).LeftClick();
    EXPECT_EQ(HexText(firstColourSlot), "FF FF 00");

    // The yellow dot lies above the centre row: its outline is straight up.
    int outlineY = yellowAt.y;
    while (outlineY > 0 && FramePixel(yellowAt.x, outlineY) != black) --outlineY;
    ASSERT_GT(yellowAt.y - outlineY, S(10)) << "the dot's radius at this scale";
    ClickPanelButton(IDC_PICK_COLOUR_2);
    SendMessageW(CanvasWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(yellowAt.x, outlineY));
    PumpMessages();
    EXPECT_EQ(HexText(2), "FF FF 00");
}

// In rotate mode a click at the scaled place of a 100 % point applies the move
// that point's zone applies at 100 %, one point in each zone and one outside.
TEST_F(DisplayScaleTest, ClicksInScaledZonesTurnTheCubeThatZonesWay) {
    ClickPanelButton(IDC_ROTATE_BUTTON);
    const ViewerModel at100 = ModelAt100();
    const PixelPoint points[] = {{240, 256}, {240, 130}, {150, 120}, {330, 120}, {90, 250},
                                 {390, 250}, {130, 330}, {350, 330}, {200, 200}, {280, 200},
                                 {200, 300}, {280, 300}, {240, 330}, {230, 420}, {40, 40}};
    std::vector<int> codes;
    for (const PixelPoint& p : points) {
        const DirectionZone zone = ZoneOfPointer(p.x, p.y, at100);
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ") code " << int(zone.code));
        codes.push_back(zone.code);
        std::array<int8_t, 8> expected{};
        std::copy(viewer.orientation, viewer.orientation + 8, expected.begin());
        RotateOrientation(expected.data(), zone.code);
        const CanvasPoint at(p.x, p.y, Dpi());
        at.Move();
        EXPECT_EQ(viewer.directionCode, zone.code);
        at.LeftClick();
        PumpMessages();
        for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], expected[static_cast<size_t>(s)]) << "slot " << s;
    }
    // The points cover every move and the outside.
    for (int code : {0, 1, -1, 2, -2, 3, -3, int(noDirection)}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "code " << code;
    }
}

// Whole frames at each scale, pinned as digests. Each frame is first checked
// against the 100 % picture scaled (corner dots, strip bands, guide figure);
// the digests were recorded once those checks held.
struct FrameCase {
    int n;
    int cutMode;  // 0 the uncut surface
    int level;
    Turn turn;
    int8_t interactionMode;
};
struct ScaledDigest {
    FrameCase frame;
    uint64_t at96, at144, at192;  // at 96 dpi the digests of the 100 % frames
};
const ScaledDigest recordedDigests[] = {
    {{8, 0, 0, Turn::Identity, firstColourSlot}, 0xe46ab0fa3c62663dull, 0x5c9a981a583b4eb5ull, 0x78ea16fc29e0384dull},
    {{8, 0, 0, Turn::MirroredAndTurned, rotateMode},
     0x4b2024de61bb7a7eull,
     0xdeaf57658523a870ull,
     0x7e909806e029817bull},
    {{16, 1, 8, Turn::Identity, firstColourSlot}, 0x0d37e206684e911dull, 0xcbcf7e6caafe9a9dull, 0x22c49ae5527eb285ull},
    {{16, 3, 23, Turn::MirroredAndTurned, rotateMode},
     0xbaaabb549b6d7fa2ull,
     0x32e25d89dc82bbefull,
     0x377921c4f2c19053ull},
    {{32, 2, 0, Turn::QuarterTurn, firstColourSlot},
     0x12dde992d09ecac9ull,
     0x8f14b2b6d80b188dull,
     0x9512272b03d22709ull},
};

// N = 256, whose points are one pixel at 100 %, 1 x 2 pixels at 150 % and
// 2 x 2 at 200 %. Its frames are not the 100 % picture scaled (a point's
// place at 100 % may show a later neighbour), so they are pinned without that
// check; picture_scale_test shows them whole at each scale.
const ScaledDigest recordedPointDigests[] = {
    {{256, 0, 0, Turn::Identity, firstColourSlot}, 0xe503d6e894e70accull, 0x0856a1025f5b39d9ull, 0xf9ab26d62b3dc20dull},
    {{256, 3, 383, Turn::MirroredAndTurned, rotateMode},
     0x99330a0e1ca9a7a3ull,
     0x6759fc60059409e5ull,
     0x81501805fc15f235ull},
};

void DrawCase(const FrameCase& c) {
    SelectGranularity(c.n);
    SelectTurn(c.turn);
    if (c.cutMode == 0) viewer.cutMode = 1;
    SelectCut(c.cutMode, c.level);
    viewer.interactionMode = c.interactionMode;
    viewer.brightnessCorrection = 0;
    RenderFrame(FrameRedraw::Full);
}

std::string DigestText(uint64_t digest) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(digest));
    return text;
}

void ExpectRecordedFrames(const ScaledDigest* begin, const ScaledDigest* end, bool scaledPicture) {
    for (const ScaledDigest* c = begin; c != end; ++c) {
        const FrameCase& f = c->frame;
        SCOPED_TRACE(testing::Message() << "N " << f.n << ", cut " << f.cutMode << " level " << f.level << ", "
                                        << TurnName(f.turn)
                                        << (f.interactionMode == rotateMode ? ", rotate mode" : ""));
        DrawCase(f);
        if (scaledPicture) ExpectScaledPicture();
        const uint64_t recorded = Dpi() == 96 ? c->at96 : Dpi() == 144 ? c->at144 : Dpi() == 192 ? c->at192 : 0;
        EXPECT_EQ(DigestText(FrameDigest(ReadFramePixels())), DigestText(recorded)) << "at " << Dpi() << " dpi";
    }
}

void ExpectRecordedFrames() {
    ExpectRecordedFrames(std::begin(recordedDigests), std::end(recordedDigests), true);
    ExpectRecordedFrames(std::begin(recordedPointDigests), std::end(recordedPointDigests), false);
}

TEST_F(DisplayScaleTest, WholeFramesKeepTheirRecordedDigests) {
    ExpectRecordedFrames();
}

// A change of scale while running: the window takes the suggested rectangle,
// everything that follows from the scale is made anew, the settings stay, and
// a change back gives the window it had.
TEST_F(DisplayScaleTest, DpiChangedRedoesTheWindowAtTheNewScale) {
    const int startDpi = Dpi();
    // Within the screen, which has 1280 x 1024 pixels at 96 dpi and grows with the DPI.
    const int newDpi = startDpi == 144 ? 192 : 144;
    ClickPanelButton(IDC_PICK_COLOUR_3);
    CanvasPoint(YellowCorner().x, YellowCorner().y, startDpi).LeftClick();
    const ViewerModel before = viewer;
    const SIZE startClient = ClientSize();
    const std::vector<ControlPlace> startControls = PanelControls();
    RECT startWindow = {};
    GetWindowRect(viewer.mainWindow, &startWindow);

    const RECT suggested = SendDpiChange(newDpi);
    EXPECT_EQ(Dpi(), newDpi);
    RECT window = {};
    GetWindowRect(viewer.mainWindow, &window);
    EXPECT_EQ(window.left, suggested.left);
    EXPECT_EQ(window.top, suggested.top);
    EXPECT_EQ(window.right, suggested.right);
    EXPECT_EQ(window.bottom, suggested.bottom);
    ExpectLayoutAtCurrentScale(Placement::BySuggestion);
    ExpectPanelScaled(startControls, startDpi, newDpi);

    EXPECT_EQ(viewer.granularity, before.granularity);
    EXPECT_EQ(viewer.interactionMode, before.interactionMode);
    EXPECT_EQ(viewer.cutMode, before.cutMode);
    EXPECT_EQ(viewer.cutPosition, before.cutPosition);
    EXPECT_EQ(viewer.brightnessCorrection, before.brightnessCorrection);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], before.orientation[s]);
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        EXPECT_EQ(ToColorRef(viewer.pickedColors[slot]), ToColorRef(before.pickedColors[slot])) << "slot " << slot;
    }
    EXPECT_EQ(HexText(3), "FF FF 00");

    ExpectScaledPicture();
    CanvasPoint(YellowCorner().x, YellowCorner().y, newDpi).LeftClick();
    EXPECT_EQ(HexText(3), "FF FF 00");
    // The pointer's cursors come anew at the cursor size of the new DPI.
    CanvasPoint(test_geometry::emptyCanvas, newDpi).Move();
    EXPECT_EQ(CursorPicture(GetCursor()), "DIR_SET");
    EXPECT_EQ(CursorWidth(GetCursor()), MulDiv(32, newDpi, baseDpi));
    ExpectRecordedFrames();

    SendDpiChange(startDpi, &startWindow);
    EXPECT_EQ(Dpi(), startDpi);
    ExpectLayoutAtCurrentScale(Placement::BySuggestion);
    GetWindowRect(viewer.mainWindow, &window);
    EXPECT_EQ(window.left, startWindow.left);
    EXPECT_EQ(window.top, startWindow.top);
    const SIZE client = ClientSize();
    EXPECT_NEAR(client.cx, startClient.cx, 2);
    EXPECT_NEAR(client.cy, startClient.cy, 2);
    ExpectRecordedFrames();
}

}  // namespace
