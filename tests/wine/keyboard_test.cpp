// The canvas worked from the keyboard, with key messages taken from the
// queue through the program's shortcuts: F6 and Tab to the canvas and back,
// the keyboard dot of the pick modes (Home, the arrows, Enter, Space,
// Shift+Enter) checked against the real pixels and what a click picks, the
// turn keys of rotate mode, and the focus cue over the frame on the canvas.
// Runs at the DPI of its prefix (96, and 144 in a prefix of its own).
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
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
#include "app/commands.h"
#include "canvas/canvas_keyboard.h"
#include "canvas/canvas_keys.h"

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
        FocusMainWindow();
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

// F6 back from the canvas to a control that has been hidden meanwhile goes to
// the main window instead, and the keys go on working from there.
TEST_F(KeyboardTest, F6BackToAControlHiddenMeanwhileGoesToTheMainWindow) {
    const HWND clear = GetDlgItem(viewer.controlPanel, IDC_CLEAR_BUTTON);
    SetFocus(clear);
    Press(VK_F6);
    ASSERT_EQ(GetFocus(), CanvasWindow());
    ShowWindow(clear, SW_HIDE);
    Press(VK_F6);
    EXPECT_EQ(GetFocus(), viewer.mainWindow) << "not the hidden control";
    Press(VK_F6);
    EXPECT_EQ(GetFocus(), CanvasWindow()) << "F6 goes on from the main window";
    ShowWindow(clear, SW_SHOW);
}

// A stop that cannot take the focus, disabled or hidden, is passed over both
// ways: Tab from the stop before it goes to the one after it, Shift+Tab back.
TEST_F(KeyboardTest, TabPassesOverADisabledOrHiddenControl) {
    std::vector<HWND> cycle;
    for (int press = 0; press < 20; ++press) {
        Press(VK_TAB);
        if (!cycle.empty() && GetFocus() == cycle.front()) break;
        cycle.push_back(GetFocus());
    }
    const HWND clear = GetDlgItem(viewer.controlPanel, IDC_CLEAR_BUTTON);
    const auto at = std::find(cycle.begin(), cycle.end(), clear);
    ASSERT_TRUE(at != cycle.end() && at != cycle.begin() && at + 1 != cycle.end());
    const HWND before = *(at - 1), after = *(at + 1);
    struct Case {
        const char* how;
        void (*take)(HWND);
        void (*give)(HWND);
    };
    const Case cases[] = {
        {"disabled", [](HWND w) { EnableWindow(w, FALSE); }, [](HWND w) { EnableWindow(w, TRUE); }},
        {"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }, [](HWND w) { ShowWindow(w, SW_SHOW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.take(clear);
        SetFocus(before);
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), after) << "Tab goes past it";
        Press(VK_TAB, true);
        EXPECT_EQ(GetFocus(), before) << "Shift+Tab goes past it";
        c.give(clear);
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), clear) << "a stop again once it can take the focus";
    }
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
    // The window on a monitor of the other scale, as the system tells it.
    MoveWindowToDpi(viewer.mainWindow, from, to);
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
    CanvasPoint(test_geometry::emptyCanvas, ProgramDpi()).Move();  // outside the cube: no move selected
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

// The stops Tab goes through, in their order from the first.
std::vector<HWND> TabCycle() {
    SetFocus(viewer.mainWindow);
    std::vector<HWND> cycle;
    for (int press = 0; press < 30; ++press) {
        Press(VK_TAB);
        if (!cycle.empty() && GetFocus() == cycle.front()) break;
        cycle.push_back(GetFocus());
    }
    return cycle;
}

// The stop after (or before) `stop` in the cycle.
HWND StopBeside(const std::vector<HWND>& cycle, HWND stop, bool before = false) {
    for (size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i] == stop) return cycle[(i + (before ? cycle.size() - 1 : 1)) % cycle.size()];
    }
    return nullptr;
}

// A click on a panel control at its centre, as the mouse sends it.
void MouseClickOn(int id) {
    HWND control = Item(id);
    RECT rect = {};
    GetClientRect(control, &rect);
    const LPARAM centre = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(control, WM_LBUTTONUP, 0, centre);
    PumpMessages();
}

}  // namespace

// A command from a key leaves the focus on its control, so that the next Tab
// goes on from there; a click gives it to the main window.
TEST_F(KeyboardTest, AKeyOnAPanelControlKeepsTheFocusThereAndTabGoesOn) {
    struct Case {
        const char* what;
        int id;
        WORD key;
        bool (*done)();
    };
    const Case cases[] = {
        {"Space on 輝度補正", IDC_BRIGHTNESS_BOX, VK_SPACE, [] { return viewer.brightnessCorrection == 1; }},
        {"Space on CLEAR", IDC_CLEAR_BUTTON, VK_SPACE, [] { return viewer.cutPosition == 0; }},
        {"Enter on a pick target button", IDC_PICK_COLOUR_3, VK_RETURN, [] { return viewer.interactionMode == 3; }},
        {"Enter on 輝度補正", IDC_BRIGHTNESS_BOX, VK_RETURN, [] { return viewer.brightnessCorrection == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.id == IDC_CLEAR_BUTTON) SetCutLevel(3);
        ASSERT_FALSE(c.done());
        const HWND control = Item(c.id);
        if (c.id == IDC_PICK_COLOUR_3) {
            SetFocus(control);
        } else {
            SetFocus(viewer.mainWindow);
            for (int press = 0; press < 30 && GetFocus() != control; ++press) Press(VK_TAB);
        }
        ASSERT_EQ(GetFocus(), control);
        Press(c.key);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(GetFocus(), control);
        const std::vector<HWND> cycle = TabCycle();
        SetFocus(control);
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), StopBeside(cycle, control)) << "the stop after the control";
        EXPECT_NE(GetFocus(), cycle.front());
    }
    // A click: the focus goes to the main window, as before.
    SetFocus(Item(IDC_BRIGHTNESS_BOX));
    MouseClickOn(IDC_BRIGHTNESS_BOX);
    EXPECT_EQ(viewer.brightnessCorrection, 1);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);
    MouseClickOn(IDC_PICK_COLOUR_2);
    EXPECT_EQ(viewer.interactionMode, 2);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);
}

// F6, Tab and Shift+Tab do with the granularity list open what they do with
// it closed; a choice in the list gives the focus to the main window, as
// every choice of a granularity does.
TEST_F(KeyboardTest, WithTheGranularityListOpenTheFocusKeysDoWhatTheyDoWithItClosed) {
    const HWND box = Item(IDC_GRANULARITY_BOX);
    const std::vector<HWND> cycle = TabCycle();
    struct Case {
        const char* what;
        WORD key;
        bool shift;
        HWND expected;
    };
    const Case cases[] = {
        {"F6", VK_F6, false, CanvasWindow()},
        {"Tab", VK_TAB, false, StopBeside(cycle, box)},
        {"Shift+Tab", VK_TAB, true, StopBeside(cycle, box, true)},
    };
    for (bool open : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (open ? ", list open" : ", list closed"));
            SetFocus(box);
            if (open) PressKeyWith(VK_DOWN, {VK_MENU});
            ASSERT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), open ? TRUE : FALSE);
            Press(c.key, c.shift);
            EXPECT_EQ(GetFocus(), c.expected);
            EXPECT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), FALSE);
        }
    }
    SetFocus(box);
    PressKeyWith(VK_DOWN, {VK_MENU});
    Press(VK_DOWN);
    EXPECT_EQ(viewer.granularity, 12);
    EXPECT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(GetFocus(), viewer.mainWindow);
}

// Alt+F4 closes the window from the granularity box, its list open or not,
// as from anywhere else.
TEST_F(KeyboardTest, AltF4ClosesTheWindowFromTheGranularityBox) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "list open" : "list closed");
        if (!IsWindow(viewer.mainWindow)) {
            StartProgram();
            ASSERT_TRUE(IsWindow(viewer.mainWindow));
            closed_ = false;
        }
        const HWND window = viewer.mainWindow;
        const HWND box = Item(IDC_GRANULARITY_BOX);
        SetForegroundWindow(window);
        SetFocus(box);
        if (open) PressKeyWith(VK_DOWN, {VK_MENU});
        ASSERT_EQ(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0), open ? TRUE : FALSE);
        SendKeyWith(VK_F4, {VK_MENU});
        for (int round = 0; round < 100 && IsWindow(window); ++round) {
            PumpMessages();
            Sleep(10);
        }
        EXPECT_FALSE(IsWindow(window));
        closed_ = true;
        EXPECT_NE(ReadSettingsFile().find("M0=8"), std::string::npos) << "closed in order, the settings saved";
        RemoveSettingsFile();
    }
}

// The window loses the activation to another window and gets it back: the
// control that had the focus has it again, and its keys work.
TEST_F(KeyboardTest, TheFocusComesBackAfterADeactivation) {
    const HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    const int hexText = HexTextId(firstColourSlot);
    for (int id : {0, IDC_CUT_SLIDER, hexText}) {
        SCOPED_TRACE(id);
        HWND focus = id ? Item(id) : CanvasWindow();
        if (id) {
            SetFocus(focus);
        } else {
            FocusCanvas();
            Press(VK_HOME);
        }
        ASSERT_EQ(GetFocus(), focus);
        SetForegroundWindow(other);
        SetActiveWindow(other);
        PumpMessages();
        ASSERT_EQ(GetActiveWindow(), other);
        SetForegroundWindow(viewer.mainWindow);
        SetActiveWindow(viewer.mainWindow);
        PumpMessages();
        ASSERT_EQ(GetActiveWindow(), viewer.mainWindow);
        EXPECT_EQ(GetFocus(), focus);
        if (!id) {
            const COLORREF before = DotValue();
            Press(VK_RIGHT);
            EXPECT_NE(ColourText(DotValue()), ColourText(before)) << "the arrows work at once";
        }
    }
    DestroyWindow(other);
}

namespace {

// A dialog of this thread other than the panel, closed as a cancel.
BOOL CALLBACK CancelShownDialog(HWND window, LPARAM cancelled) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770" && window != viewer.controlPanel) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        *reinterpret_cast<bool*>(cancelled) = true;
        return FALSE;
    }
    return TRUE;
}

bool dialogCancelled = false;

VOID CALLBACK CancelTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CancelShownDialog, reinterpret_cast<LPARAM>(&dialogCancelled));
    if (dialogCancelled) KillTimer(nullptr, timer);
}

bool menuSeen = false;

VOID CALLBACK EndTheMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    menuSeen = FindWindowW(L"#32768", nullptr) != nullptr;
    EndMenu();
}

}  // namespace

// After the Save As dialog, the window menu and the list of notations, the
// focus is back on the control that had it.
TEST_F(KeyboardTest, TheFocusComesBackAfterTheSaveAsDialogAndTheMenus) {
    struct Case {
        const char* what;
        void (*open)();
        bool dialog;
    };
    const Case cases[] = {
        {"the Save As dialog, cancelled", [] { SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, savePaletteCommand, 0); },
         true},
        {"the window menu", [] { SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, SC_KEYMENU, ' '); }, false},
        {"the list of notations", [] { SendKeyWith(VK_F10, {VK_SHIFT}); }, false},
    };
    const int hexText = HexTextId(2);
    for (const Case& c : cases) {
        for (int id : {0, hexText}) {
            SCOPED_TRACE(std::string(c.what) + (id ? ", a hex text" : ", the canvas"));
            HWND focus = id ? Item(id) : CanvasWindow();
            if (id) {
                SetFocus(focus);
            } else {
                FocusCanvas();
            }
            ASSERT_EQ(GetFocus(), focus);
            dialogCancelled = menuSeen = false;
            const UINT_PTR timer = SetTimer(nullptr, 0, 200, c.dialog ? CancelTheDialog : EndTheMenu);
            c.open();
            for (int round = 0; round < 50 && !(c.dialog ? dialogCancelled : menuSeen); ++round) {
                PumpMessages();
                Sleep(10);
            }
            KillTimer(nullptr, timer);
            PumpMessages();
            EXPECT_TRUE(c.dialog ? dialogCancelled : menuSeen) << "it opened";
            EXPECT_EQ(GetFocus(), focus);
        }
    }
}

// The hex texts are tab stops, after the pick target buttons; their tip
// shows, Shift+F10 opens their list and Ctrl+C copies the four colours.
TEST_F(KeyboardTest, TheHexTextsAreTabStopsWithTheirTipsAndList) {
    const std::vector<HWND> cycle = TabCycle();
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        const HWND text = Item(HexTextId(slot));
        ASSERT_NE(StopBeside(cycle, text), nullptr) << "a stop";
        SetFocus(StopBeside(cycle, text, true));
        Press(VK_TAB);
        ASSERT_EQ(GetFocus(), text);
        wchar_t className[16] = {};
        GetClassNameW(text, className, 16);
        EXPECT_EQ(std::wstring(className), L"Static") << "read-only";
        HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
        ASSERT_TRUE(tip);
        EXPECT_TRUE(IsWindowVisible(tip)) << "the tip shows";
        menuSeen = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 200, EndTheMenu);
        SendKeyWith(VK_F10, {VK_SHIFT});
        for (int round = 0; round < 50 && !menuSeen; ++round) {
            PumpMessages();
            Sleep(10);
        }
        KillTimer(nullptr, timer);
        EXPECT_TRUE(menuSeen) << "Shift+F10 opens the list";
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        PressKeyWith('C', {VK_CONTROL});
        EXPECT_NE(UnicodeClipboardText().find(L"#FAFAFA"), std::wstring::npos);
        EXPECT_NE(UnicodeClipboardText().find(L"#DCDCDC"), std::wstring::npos);
    }
}

// In rotate mode the pointer rests over a zone; a pick target chosen from the
// keyboard, then a right click with no pointer move between them: the target
// moves on and the cube stays as it was.
TEST_F(KeyboardTest, APickTargetChosenFromTheKeyboardLeavesNoMoveForTheNextRightClick) {
    SetRotateMode(true);
    const CanvasPoint zone(260, 356, ProgramDpi());
    zone.Move();
    ASSERT_EQ(viewer.directionCode, +3);
    const HWND rotate = Item(IDC_ROTATE_BUTTON);
    SetFocus(viewer.mainWindow);
    for (int press = 0; press < 30 && GetFocus() != rotate; ++press) Press(VK_TAB);
    ASSERT_EQ(GetFocus(), rotate);
    Press(VK_RIGHT);  // round to the first pick target button
    ASSERT_TRUE(IsPickMode(viewer.interactionMode));
    const int8_t target = viewer.interactionMode;
    EXPECT_EQ(viewer.directionCode, noDirection);
    zone.Send(WM_RBUTTONDOWN, MK_RBUTTON);
    zone.Send(WM_RBUTTONUP, 0);
    PumpMessages();
    EXPECT_EQ(viewer.interactionMode, (target + 1) % pickSlotCount);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], s) << "no turn";
}

// Ctrl+arrow goes as far as ten arrows, or as far as the dots go that way.
TEST_F(KeyboardTest, CtrlArrowMovesTenDots) {
    struct Case {
        int n;
        WORD key;
    };
    const Case cases[] = {{256, VK_RIGHT}, {256, VK_UP}, {32, VK_LEFT}, {4, VK_DOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "N " << c.n << " key " << c.key);
        ChooseGranularity(c.n);
        FocusCanvas();
        Press(VK_HOME);
        for (int i = 0; i < bigDotStep; ++i) Press(c.key);
        const COLORREF tenArrows = DotValue();
        Press(VK_HOME);
        PressKeyWith(c.key, {VK_CONTROL});
        EXPECT_EQ(ColourText(DotValue()), ColourText(tenArrows));
        Press(VK_HOME);
        PressKeyWith(c.key, {VK_CONTROL, VK_SHIFT});
        EXPECT_EQ(ColourText(DotValue()), ColourText(tenArrows)) << "with Shift too";
    }
}

// A left click that turns the cube in rotate mode takes the cue away, as any
// click does, and the next key brings it back.
TEST_F(KeyboardTest, ALeftClickInRotateModeTakesTheCueAway) {
    SetRotateMode(true);
    FocusCanvas();
    Press(VK_HOME);
    SendMessageW(CanvasWindow(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    PumpMessages();
    ASSERT_NE(Canvas(true), Canvas(false)) << "the cue shows";
    const CanvasPoint zone(260, 356, ProgramDpi());
    zone.Move();
    ASSERT_EQ(viewer.directionCode, +3);
    zone.LeftClick();
    PumpMessages();
    EXPECT_NE(viewer.orientation[7], 7) << "the click turned the cube";
    EXPECT_EQ(Canvas(true), Canvas(false)) << "no cue after the click";
    EXPECT_EQ(GetFocus(), CanvasWindow());
    // The focus given back after a deactivation shows no cue either: a click was the last thing used.
    const HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    SetActiveWindow(other);
    PumpMessages();
    SetActiveWindow(viewer.mainWindow);
    PumpMessages();
    DestroyWindow(other);
    PumpMessages();
    EXPECT_EQ(GetFocus(), CanvasWindow());
    EXPECT_EQ(Canvas(true), Canvas(false)) << "no cue with the focus given back";
    Press(VK_RIGHT);
    EXPECT_NE(Canvas(true), Canvas(false)) << "a key brings the cue back";

    // The same with the mouse's own input: the pointer moved there and clicked.
    const int8_t before7 = viewer.orientation[7];
    POINT screen = {zone.Pixel().x, zone.Pixel().y};
    ClientToScreen(CanvasWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
    PumpMessages();
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, click, sizeof click[0]), 2u);
    for (int round = 0; round < 50 && viewer.orientation[7] == before7; ++round) {
        PumpMessages();
        Sleep(10);
    }
    PumpMessages();
    SetCursorPos(0, 0);
    EXPECT_NE(viewer.orientation[7], before7) << "the click turned the cube";
    EXPECT_EQ(Canvas(true), Canvas(false)) << "no cue after the mouse's click";
}

class StartFocusTest : public ProgramTest {};

// At start the first tab stop has the focus, the cut slider, so that its
// focus shows and the next key goes somewhere.
TEST_F(StartFocusTest, TheFirstTabStopHasTheFocusAtStart) {
    PumpMessages();
    EXPECT_EQ(GetFocus(), Item(IDC_CUT_SLIDER));
}

// The dot placed on a given point goes to the pickable dot nearest to it.
TEST_F(KeyboardTest, TheDotPlacedOnAPointTakesTheNearestPickableDot) {
    FocusCanvas();
    Press(VK_HOME);
    Press(VK_DOWN);
    Press(VK_DOWN);
    const COLORREF below = DotValue();
    const PixelPoint place = PlaceOf(below);
    ASSERT_GE(place.x, 0);
    Press(VK_HOME);
    ASSERT_TRUE(PlaceKeyboardDotAt({place.x + 1, place.y}));
    EXPECT_EQ(ColourText(DotValue()), ColourText(below));
    Press(VK_RETURN);
    EXPECT_EQ(ColourText(PickedColour(1)), ColourText(below));
    ASSERT_TRUE(PlaceKeyboardDotAt({0, 0}));
    EXPECT_GE(PlaceOf(DotValue()).x, 0) << "a pickable dot, off the cube's corner";
}
