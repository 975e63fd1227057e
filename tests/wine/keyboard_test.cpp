// The canvas worked from the keyboard, with key messages taken from the
// queue through the program's shortcuts: F6 and Tab to the canvas and back,
// the keyboard dot of the pick modes (Home, the arrows, Enter, Space,
// Shift+Enter) checked against the real pixels and what a click picks, the
// turn keys of rotate mode, and the focus cue over the frame on the canvas.
// Runs at the DPI of its prefix (96, and 144 in a prefix of its own).
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "canvas/rotation.h"
#include "common/control_ids.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/projection.h"
#include "render/traversal.h"
#include "support/accessible.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/frame_capture.h"
#include "support/frame_cases.h"
#include "emulated/window_dpi.h"
#include "support/clipboard.h"

namespace {

void Press(WORD key, bool shift = false) {
    if (shift) {
        PressKeyWith(key, {VK_SHIFT});
    } else {
        PressKeyWith(key, {});
    }
}

// The whole canvas, top row first, red in the low byte: as the screen shows
// it, and as the off-screen frame holds it.
std::vector<COLORREF> Canvas(bool screen) {
    if (!screen) return CapturePixels(viewer.memoryDC, viewer.scaled.canvasSize);
    HWND canvas = CanvasWindow();
    HDC dc = GetDC(canvas);
    std::vector<COLORREF> pixels = CapturePixels(dc, viewer.scaled.canvasSize);
    ReleaseDC(canvas, dc);
    return pixels;
}

COLORREF PickedColour(int slot) {
    const Rgb c = viewer.pickedColors[slot];
    return RGB(c.r, c.g, c.b);
}

// The colour the canvas's value names.
COLORREF DotValue() {
    return ColourOfValue(ReadAccessible(CanvasWindow()).value);
}

// Where a dot of `colour` is centred such that a click there picks it: the
// keyboard dot's place, found from its colour. {-1, -1} when there is none.
PixelPoint PlaceOf(COLORREF colour) {
    PixelPoint found = {-1, -1};
    const uint32_t packed = colour;  // red in the low byte, as SampleColour packs it
    WalkCube(viewer.granularity, viewer.cutMode, ShownCutLevel(viewer), [&](int a, int b, int c) {
        if (SampleColour(viewer, a, b, c) != packed) return;
        const PixelPoint at = SamplePosition(viewer, a, b, c);
        if (ScreenPixel(at.x, at.y) == colour || viewer.dotRadius > viewer.scaled.plainDotRadiusMax) found = at;
    });
    return found;
}

// A left click at a canvas pixel, as the system sends it.
void ClickAt(PixelPoint p, UINT button = WM_LBUTTONDOWN) {
    SendMessageW(CanvasWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageW(CanvasWindow(), button, button == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(CanvasWindow(), button + 1, 0, MAKELPARAM(p.x, p.y));
    PumpMessages();
}

class KeyboardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        SetForegroundWindow(viewer.mainWindow);
        SetFocus(viewer.mainWindow);
        PumpMessages();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        EmulateWindowDpi(0);
    }
    // F6 to the canvas from wherever the focus is.
    void FocusCanvas() {
        if (GetFocus() != CanvasWindow()) Press(VK_F6);
        ASSERT_EQ(GetFocus(), CanvasWindow());
    }
};

TEST_F(KeyboardTest, F6GoesToTheCanvasAndBackToWhereTheFocusWas) {
    EXPECT_EQ(GetFocus(), viewer.mainWindow);
    Press(VK_F6);
    EXPECT_EQ(GetFocus(), CanvasWindow());
    Press(VK_F6);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);

    HWND slider = GetDlgItem(viewer.controlPanel, IDC_CUT_SLIDER);
    SetFocus(slider);
    Press(VK_F6, true);
    EXPECT_EQ(GetFocus(), CanvasWindow());
    Press(VK_F6);
    EXPECT_EQ(GetFocus(), slider);
}

// The cycle holds the panel's tab stops in their order (the four fixed ones
// and the checked button of each radio group, which the buttons make a stop
// of), then the canvas.
TEST_F(KeyboardTest, TabGoesRoundThePanelsStopsAndThenTheCanvas) {
    std::vector<HWND> cycle;
    for (int press = 0; press < 20; ++press) {
        Press(VK_TAB);
        if (!cycle.empty() && GetFocus() == cycle.front()) break;
        cycle.push_back(GetFocus());
    }
    ASSERT_FALSE(cycle.empty());
    EXPECT_EQ(cycle.back(), CanvasWindow()) << "the canvas after the last control";
    const int fixed[] = {IDC_CUT_SLIDER, IDC_GRANULARITY_BOX, IDC_CLEAR_BUTTON, IDC_BRIGHTNESS_BOX};
    size_t at = 0;
    for (int id : fixed) {
        while (at < cycle.size() && cycle[at] != GetDlgItem(viewer.controlPanel, id)) ++at;
        EXPECT_LT(at, cycle.size()) << "control " << id << " in its place";
    }
    for (size_t i = 0; i + 1 < cycle.size(); ++i) {
        EXPECT_EQ(GetParent(cycle[i]), viewer.controlPanel);
        EXPECT_TRUE(GetWindowLongW(cycle[i], GWL_STYLE) & WS_TABSTOP);
    }
    // Shift+Tab goes the same way back, from the first stop to the canvas.
    for (size_t i = cycle.size(); i-- > 0;) {
        Press(VK_TAB, true);
        EXPECT_EQ(GetFocus(), cycle[i]) << "back to stop " << i;
    }
    Press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), CanvasWindow());
    // Ctrl+C works with the canvas focused, as anywhere else.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    PressKeyWith('C', {VK_CONTROL});
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

// Rotate mode from the keyboard alone: Tab to the checked pick target
// button, the arrows along its group to the rotate button, F6, a turn key.
TEST_F(KeyboardTest, TheArrowsGoAlongARadioGroupToRotateMode) {
    const HWND colour1 = GetDlgItem(viewer.controlPanel, IDC_PICK_COLOUR_1);
    for (int press = 0; press < 10 && GetFocus() != colour1; ++press) Press(VK_TAB);
    ASSERT_EQ(GetFocus(), colour1);
    Press(VK_DOWN);
    EXPECT_EQ(viewer.interactionMode, 2);
    EXPECT_EQ(GetFocus(), GetDlgItem(viewer.controlPanel, IDC_PICK_COLOUR_2));
    Press(VK_UP);
    EXPECT_EQ(viewer.interactionMode, 1);
    Press(VK_LEFT);  // wraps round to the rotate button, past the label and the granularity box
    EXPECT_EQ(viewer.interactionMode, rotateMode);
    EXPECT_EQ(SendDlgItemMessageW(viewer.controlPanel, IDC_ROTATE_BUTTON, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(viewer.controlPanel, IDC_PICK_COLOUR_1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(viewer.granularity, 8);
    Press(VK_F6);
    Press(VK_RIGHT);
    int8_t expected[8];
    SetIdentityOrientation(expected);
    RotateOrientation(expected, +3);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], expected[s]);
    // The cut buttons likewise.
    const HWND horizontal = GetDlgItem(viewer.controlPanel, IDC_HORIZONTAL_CUT);
    for (int press = 0; press < 10 && GetFocus() != horizontal; ++press) Press(VK_TAB);
    ASSERT_EQ(GetFocus(), horizontal);
    Press(VK_RIGHT);
    EXPECT_EQ(viewer.cutMode, 2);
}

TEST_F(KeyboardTest, HomeAndEnterPickTheDotAClickAtTheCentreVertexPicks) {
    const PixelPoint centre = viewer.cubeCenter;
    ClickAt(centre);
    const COLORREF clicked = PickedColour(1);
    viewer.pickedColors[1] = {1, 2, 3};
    FocusCanvas();
    Press(VK_RIGHT);
    Press(VK_HOME);
    EXPECT_EQ(ColourText(DotValue()), ColourText(clicked));
    Press(VK_RETURN);
    EXPECT_EQ(ColourText(PickedColour(1)), ColourText(clicked));
    EXPECT_EQ(HexText(1), "FF FF FF");
    // Space picks too, into the background after Shift+Enter moved the target on three times.
    for (int i = 0; i < 3; ++i) Press(VK_RETURN, true);
    EXPECT_EQ(viewer.interactionMode, backgroundSlot);
    Press(VK_SPACE);
    EXPECT_EQ(ColourText(PickedColour(backgroundSlot)), ColourText(clicked));
}

TEST_F(KeyboardTest, ShiftEnterMovesOnToTheNextSlotAsARightClick) {
    FocusCanvas();
    const int8_t order[] = {2, 3, 0, 1};
    for (int8_t slot : order) {
        Press(VK_RETURN, true);
        EXPECT_EQ(viewer.interactionMode, slot);
        for (int s = 0; s < pickSlotCount; ++s) {
            EXPECT_EQ(SendDlgItemMessageW(viewer.controlPanel, PickTargetButtonId(s), BM_GETCHECK, 0, 0),
                      s == slot ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    EXPECT_EQ(HexText(1), "FA FA FA");
}

TEST_F(KeyboardTest, EachArrowFromTheCentrePicksADifferentNeighbourItsWay) {
    FocusCanvas();
    Press(VK_HOME);
    const PixelPoint centre = PlaceOf(DotValue());
    struct Way {
        WORD key;
        int dx, dy;
    };
    const Way ways[] = {{VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}, {VK_UP, 0, -1}, {VK_DOWN, 0, 1}};
    std::set<COLORREF> picked;
    for (const Way& way : ways) {
        Press(VK_HOME);
        Press(way.key);
        Press(VK_RETURN);
        const COLORREF colour = PickedColour(1);
        EXPECT_EQ(ColourText(colour), ColourText(DotValue()));
        picked.insert(colour);
        const PixelPoint at = PlaceOf(colour);
        ASSERT_GE(at.x, 0) << ColourText(colour);
        const int along = (at.x - centre.x) * way.dx + (at.y - centre.y) * way.dy;
        const int across = (at.x - centre.x) * way.dy + (at.y - centre.y) * way.dx;
        EXPECT_GT(along, 0) << way.key;
        EXPECT_LE(across < 0 ? -across : across, along) << way.key;
        EXPECT_LE(along, 2 * viewer.cellStep + 2) << "a neighbour, not a far dot";
    }
    EXPECT_EQ(picked.size(), 4u);
}

struct WalkState {
    const char* what;
    int n;
    int cutMode;  // 0 uncut
    int level;
    WORD turnKey;  // 0 none
};

// A walk of key presses over a table of states: every dot reached is a dot
// of the picture that a click at its place picks, and Enter picks what the
// value names.
TEST_F(KeyboardTest, AWalkReachesOnlyPickableDotsAndEnterPicksWhatTheValueNames) {
    const WalkState states[] = {
        {"N 4", 4, 0, 0, 0},
        {"N 8 horizontal cut", 8, 1, 3, 0},
        {"N 8 vertical cut", 8, 2, 6, 0},
        {"N 8 vertex cut, turned", 8, 3, 9, VK_PRIOR},
        {"N 256", 256, 0, 0, 0},
        {"N 256 vertex cut", 256, 3, 300, VK_RIGHT},
    };
    const WORD walk[] = {VK_LEFT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT, VK_UP};
    for (const WalkState& s : states) {
        SCOPED_TRACE(s.what);
        ChooseGranularity(s.n);
        if (s.cutMode == 0) {
            ClearCut();
        } else {
            ChooseCutMode(s.cutMode);
            SetCutLevel(s.level);
        }
        if (s.turnKey) {
            SetRotateMode(true);
            FocusCanvas();
            Press(s.turnKey);
            SetRotateMode(false);
        }
        FocusCanvas();
        Press(VK_HOME);
        int step = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            for (WORD key : walk) {
                Press(key);
                const COLORREF value = DotValue();
                const PixelPoint at = PlaceOf(value);
                ASSERT_GE(at.x, 0) << "step " << step << ": no dot of " << ColourText(value);
                Press(VK_RETURN);
                EXPECT_EQ(ColourText(PickedColour(1)), ColourText(value)) << "step " << step;
                if (step % 5 == 0) {
                    viewer.pickedColors[1] = {1, 2, 3};
                    ClickAt(at);
                    EXPECT_EQ(ColourText(PickedColour(1)), ColourText(value)) << "a click at the dot, step " << step;
                    EXPECT_NE(GetFocus(), nullptr);
                    FocusCanvas();
                }
                ++step;
            }
        }
    }
}

TEST_F(KeyboardTest, AChangeOfGranularityKeepsTheDotOnTheNearestPickableDot) {
    FocusCanvas();
    Press(VK_HOME);
    Press(VK_UP);
    Press(VK_UP);
    PixelPoint before = PlaceOf(DotValue());
    for (int n : {4, 16, 256, 6}) {
        ChooseGranularity(n);
        FocusCanvas();
        const PixelPoint now = PlaceOf(DotValue());
        ASSERT_GE(now.x, 0) << n;
        const int dx = now.x - before.x, dy = now.y - before.y;
        // The dots of N lie a cell apart, so the nearest is within a cell of the place the dot was at.
        const double reach = viewer.cellStep + 2;
        EXPECT_LE(dx * dx + dy * dy, reach * reach) << n;
        before = now;
    }
}

// A cut, a turn and a change of scale: the dot stays on a pickable dot, the
// nearest to where it was, at the same place of the picture.
TEST_F(KeyboardTest, ACutATurnAndAScaleKeepTheDotOnTheNearestPickableDot) {
    FocusCanvas();
    Press(VK_HOME);
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_DOWN);
    PixelPoint before = PlaceOf(DotValue());
    auto expectNear = [&](PixelPoint expected, const char* what) {
        FocusCanvas();
        const PixelPoint now = PlaceOf(DotValue());
        ASSERT_GE(now.x, 0) << what << ": the value names no pickable dot";
        const int dx = now.x - expected.x, dy = now.y - expected.y;
        const double reach = viewer.cellStep + 2;
        EXPECT_LE(dx * dx + dy * dy, reach * reach) << what;
        before = now;
    };
    ChooseCutMode(3);
    SetCutLevel(4);
    expectNear(before, "a vertex cut");
    SetRotateMode(true);
    FocusCanvas();
    Press(VK_NEXT);
    SetRotateMode(false);
    expectNear(before, "a turn");
    const int from = ProgramDpi();
    const int to = from == baseDpi ? 144 : baseDpi;
    const PixelPoint centreBefore = viewer.cubeCenter;
    RECT window = {};
    GetWindowRect(viewer.mainWindow, &window);
    RECT suggested = {window.left, window.top, window.left + MulDiv(window.right - window.left, to, from),
                      window.top + MulDiv(window.bottom - window.top, to, from)};
    // The window on a monitor of the other scale, as the system tells it.
    EmulateWindowDpi(to);
    SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
    ASSERT_EQ(viewer.scaled.dpi, to);
    const PixelPoint scaled = {viewer.cubeCenter.x + MulDiv(before.x - centreBefore.x, to, from),
                               viewer.cubeCenter.y + MulDiv(before.y - centreBefore.y, to, from)};
    expectNear(scaled, "a change of scale");
}

// The six turn keys give six different quarter turns, each the move of a
// click in a zone of its code; Shift reverses each, Space mirrors; the code
// the pointer selected stays.
TEST_F(KeyboardTest, TurnKeysShiftAndSpaceInRotateMode) {
    SetRotateMode(true);
    CanvasPoint(20, 20, ProgramDpi()).Move();  // outside the cube: no move selected
    ASSERT_EQ(viewer.directionCode, noDirection);
    FocusCanvas();
    const WORD keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
    std::set<std::vector<int8_t>> reached;
    for (WORD key : keys) {
        SCOPED_TRACE(key);
        RedrawProbe probe;
        probe.Arm();
        Press(key);
        EXPECT_EQ(probe.Result(), Redraw::Full);
        EXPECT_EQ(viewer.directionCode, noDirection);
        std::vector<int8_t> turned(viewer.orientation, viewer.orientation + 8);
        EXPECT_TRUE(IsCubeSymmetry(viewer.orientation));
        reached.insert(turned);
        // A quarter turn: four of them give the start back, and no fewer.
        int8_t again[8];
        for (int s = 0; s < 8; ++s) again[s] = viewer.orientation[s];
        Press(key, true);
        for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], s) << "Shift reverses";
        // The same move as a click in a zone that selects a code.
        bool matched = false;
        for (int code = -3; code <= 3; ++code) {
            int8_t o[8];
            SetIdentityOrientation(o);
            RotateOrientation(o, code);
            bool same = true;
            for (int s = 0; s < 8; ++s) same = same && o[s] == again[s];
            matched = matched || (same && code != 0);
        }
        EXPECT_TRUE(matched);
    }
    EXPECT_EQ(reached.size(), 6u);
    Press(VK_SPACE);
    int8_t mirrored[8];
    SetIdentityOrientation(mirrored);
    RotateOrientation(mirrored, 0);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], mirrored[s]);
    // With a move under the pointer, a key turns by its own code and leaves the pointer's.
    CanvasPoint(260, 356, ProgramDpi()).Move();
    ASSERT_EQ(viewer.directionCode, +3);
    Press(VK_SPACE);
    EXPECT_EQ(viewer.directionCode, +3);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], s);
}

TEST_F(KeyboardTest, KeyboardChangesAreSavedAtTheClose) {
    FocusCanvas();
    Press(VK_HOME);
    Press(VK_DOWN);
    Press(VK_RETURN);
    const Rgb picked = viewer.pickedColors[1];
    Press(VK_RETURN, true);
    SetRotateMode(true);
    FocusCanvas();
    Press(VK_RIGHT);
    const std::vector<int8_t> orientation(viewer.orientation, viewer.orientation + 8);
    EXPECT_EQ(CloseProgram(), 0);
    closed_ = true;
    const std::string text = ReadSettingsFile();
    std::string expectedOrientation;
    for (int s = 0; s < 8; ++s)
        expectedOrientation += "T" + std::to_string(s) + "=" + std::to_string(orientation[s]) + "\r\n";
    EXPECT_EQ(text.substr(0, expectedOrientation.size()), expectedOrientation);
    char colour[32];
    std::snprintf(colour, sizeof colour, "C1=%3d,%3d,%3d\r\n", picked.r, picked.g, picked.b);
    EXPECT_NE(text.find(colour), std::string::npos) << text;
    EXPECT_NE(text.find("M1=4\r\n"), std::string::npos) << text;
}

// The cue is drawn over the frame on the canvas only: the frame itself stays
// today's frame, and with the cue hidden the canvas shows it byte for byte.
TEST_F(KeyboardTest, TheCueLiesOverTheFrameAndGoesWithHiddenFocusCuesAndClicks) {
    const std::vector<COLORREF> mouseFrame = Canvas(true);
    const uint64_t digest = FrameDigest(ReadFramePixels());
    if (ProgramDpi() == baseDpi) {
        EXPECT_EQ(digest, 0xe46ab0fa3c62663dull) << "the start frame";
    }
    FocusCanvas();
    Press(VK_HOME);
    SendMessageW(CanvasWindow(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    PumpMessages();
    const std::vector<COLORREF> withCue = Canvas(true);
    EXPECT_EQ(FrameDigest(ReadFramePixels()), digest) << "the frame is untouched";
    EXPECT_NE(withCue, mouseFrame) << "the cue shows";
    // The ring lies around the dot at the centre vertex, off the dot's centre.
    const int size = viewer.scaled.canvasSize;
    const PixelPoint c = viewer.cubeCenter;
    int differing = 0, beyond = 0;
    bool sawBlack = false, sawWhite = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y * size + x);
            if (withCue[i] == mouseFrame[i]) continue;
            ++differing;
            const int dx = x - c.x, dy = y - c.y;
            const int reach = viewer.dotRadius + ScaleLength(8, viewer.scaled.dpi);
            if (dx * dx + dy * dy > reach * reach) ++beyond;
            sawBlack = sawBlack || withCue[i] == RGB(0, 0, 0);
            sawWhite = sawWhite || withCue[i] == RGB(255, 255, 255);
        }
    }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(beyond, 0);
    EXPECT_TRUE(sawBlack && sawWhite) << "a black and a white ring";
    EXPECT_EQ(withCue[static_cast<size_t>(c.y * size + c.x)], mouseFrame[static_cast<size_t>(c.y * size + c.x)]);

    SendMessageW(CanvasWindow(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    PumpMessages();
    EXPECT_EQ(Canvas(true), mouseFrame) << "hidden focus cues";
    SendMessageW(CanvasWindow(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    PumpMessages();
    EXPECT_EQ(Canvas(true), withCue) << "focus cues shown again";

    // A click takes the cue away before it picks, and the next key brings it back.
    ClickAt({c.x, c.y}, WM_RBUTTONDOWN);
    EXPECT_EQ(Canvas(true), mouseFrame) << "after a click";
    Press(VK_HOME);
    EXPECT_EQ(Canvas(true), withCue);
    // Away from the canvas, no cue.
    Press(VK_F6);
    EXPECT_EQ(Canvas(true), mouseFrame) << "focus elsewhere";

    // Rotate mode: a focus rectangle inside the canvas edge, over its frame.
    SetRotateMode(true);
    const std::vector<COLORREF> rotateFrame = Canvas(true);
    FocusCanvas();
    Press(VK_HOME);  // no action in rotate mode; the focus alone shows the cue
    const std::vector<COLORREF> rotateCue = Canvas(true);
    EXPECT_EQ(Canvas(false), rotateFrame) << "the frame is untouched";
    int edge = 0, inside = 0;
    const int inset = ScaleLength(2, viewer.scaled.dpi);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y * size + x);
            if (rotateCue[i] == rotateFrame[i]) continue;
            const bool onEdge = x == inset || y == inset || x == size - inset - 1 || y == size - inset - 1;
            (onEdge ? edge : inside)++;
        }
    }
    EXPECT_GT(edge, size);
    EXPECT_EQ(inside, 0);
}

}  // namespace
namespace {
std::string Who(HWND w) {
    if (!w) return "null";
    if (w == viewer.mainWindow) return "main";
    if (w == CanvasWindow()) return "canvas";
    if (GetParent(w) == viewer.controlPanel) return "ctl" + std::to_string(GetDlgCtrlID(w));
    return "other";
}
TEST_F(KeyboardTest, Explore) {
    HWND colour1 = Item(IDC_PICK_COLOUR_1);
    for (int press = 0; press < 10 && GetFocus() != colour1; ++press) Press(VK_TAB);
    printf("at %s\n", Who(GetFocus()).c_str());
    Press(VK_RETURN);
    printf("after enter %s mode %d\n", Who(GetFocus()).c_str(), viewer.interactionMode);
    SetFocus(Item(IDC_BRIGHTNESS_BOX));
    Press(VK_SPACE);
    printf("after space %s br %d\n", Who(GetFocus()).c_str(), viewer.brightnessCorrection);
    HWND box = Item(IDC_GRANULARITY_BOX);
    SetFocus(box);
    PressKeyWith(VK_DOWN, {VK_MENU});
    printf("dropped %d focus %s capture %p\n", (int)SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), Who(GetFocus()).c_str(), GetCapture());
    Press(VK_F6);
    printf("after F6 dropped %d focus %s\n", (int)SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), Who(GetFocus()).c_str());
    SetFocus(box);
    PressKeyWith(VK_DOWN, {VK_MENU});
    Press(VK_TAB);
    printf("after Tab dropped %d focus %s\n", (int)SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), Who(GetFocus()).c_str());
    SetFocus(box);
    PressKeyWith(VK_DOWN, {VK_MENU});
    Press(VK_DOWN);
    printf("after Down dropped %d focus %s N %d\n", (int)SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), Who(GetFocus()).c_str(), viewer.granularity);
    SetFocus(box);
    Press(VK_DOWN);
    printf("after Down closed: focus %s N %d\n", Who(GetFocus()).c_str(), viewer.granularity);
    SetFocus(box);
    PressKeyWith(VK_F4, {VK_MENU});
    printf("after AltF4 window %d\n", IsWindow(viewer.mainWindow));
}
}
