// 立方体で探す with the program running: Ctrl+L and the window menu's item
// find the pick target's colour in the cube as it is drawn, cut where the
// point is hidden, with the slider, the spin and the level text following;
// the keyboard dot lands on the point's dot with the focus on the canvas, the
// canvas's value names the dot's colour with a value-change event, and Enter
// then picks that colour.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/commands.h"
#include "canvas/cube_search.h"
#include "common/control_ids.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "render/projection.h"
#include "support/accessible.h"
#include "support/app_session.h"
#include "support/clipboard.h"
#include "support/frame_capture.h"

namespace {

int valueChanges = 0;
HWND watched = nullptr;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (event == EVENT_OBJECT_VALUECHANGE && window == watched && object == OBJID_CLIENT) ++valueChanges;
}

Rgb RgbOf(uint32_t packed) {
    return {static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
            static_cast<uint8_t>((packed >> 16) & 0xFF)};
}

std::wstring WindowText(int id) {
    wchar_t text[64] = {};
    GetDlgItemTextW(viewer.controlPanel, id, text, 64);
    return text;
}

class FindInCubeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        FocusMainWindow();
        watched = CanvasWindow();
        hook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    void TearDown() override {
        if (hook_) UnhookWinEvent(hook_);
        ProgramTest::TearDown();
    }
    HWINEVENTHOOK hook_ = nullptr;
};

struct Case {
    const char* what;
    int granularity;
    int cutMode;
    int startLevel;  // uncutLevel for the surface
    int brightness;
    bool rotate;
    LatticePoint point;  // whose colour is looked for
    bool cutChanges;
};

// The lattice points at N = 8 with the identity orientation.
const Case cases[] = {
    {"surface colour", 8, 1, uncutLevel, 0, false, {7, 3, 0}, false},
    {"surface colour with the correction", 8, 2, uncutLevel, 1, false, {0, 5, 6}, false},
    {"hidden corner", 8, 1, uncutLevel, 0, false, {7, 7, 7}, true},
    {"hidden corner, vertex cut", 8, 3, uncutLevel, 0, false, {7, 7, 7}, true},
    {"interior colour, horizontal cut", 8, 1, uncutLevel, 0, false, {3, 4, 3}, true},
    {"interior colour, vertical cut", 8, 2, uncutLevel, 0, false, {3, 4, 3}, true},
    {"interior colour, vertex cut", 8, 3, uncutLevel, 0, false, {3, 4, 3}, true},
    {"interior colour with the correction", 12, 2, uncutLevel, 1, false, {6, 2, 9}, true},
    {"colour the cut hides", 8, 1, 5, 0, false, {0, 0, 0}, true},
    {"colour the vertex cut hides", 6, 3, 9, 0, false, {1, 0, 2}, true},
    {"point the cut shows", 8, 2, 6, 0, false, {3, 3, 5}, false},
    {"in rotate mode, colour 1", 8, 1, uncutLevel, 0, true, {2, 6, 5}, true},
    {"at N = 256", 256, 2, uncutLevel, 0, false, {200, 64, 128}, true},
};

TEST_F(FindInCubeTest, CtrlLFindsThePointCutsWhereItIsHiddenAndPutsTheDotOnIt) {
    for (const Case& c : cases) {
        const std::string what = c.what;
        ChooseGranularity(c.granularity);
        ChooseCutMode(c.cutMode);
        if (c.startLevel == uncutLevel) {
            ClearCut();
        } else {
            SetCutLevel(c.startLevel);
        }
        if ((SendDlgItemMessageW(viewer.controlPanel, IDC_BRIGHTNESS_BOX, BM_GETCHECK, 0, 0) == BST_CHECKED) !=
            (c.brightness != 0)) {
            ClickPanelButton(IDC_BRIGHTNESS_BOX);
        }
        SetRotateMode(c.rotate);
        FocusMainWindow();
        const int slot = c.rotate ? 1 : viewer.interactionMode;
        const uint32_t wanted = SampleColour(viewer, c.point.a, c.point.b, c.point.c);
        SetPickedColour(slot, RgbOf(wanted));
        const int32_t positionBefore = viewer.cutPosition;
        valueChanges = 0;

        PressKeyWith('L', {VK_CONTROL});
        PumpMessages();

        EXPECT_EQ(viewer.interactionMode, slot) << what;
        EXPECT_TRUE(Checked(PickTargetButtonId(slot))) << what;
        EXPECT_FALSE(Checked(IDC_ROTATE_BUTTON)) << what;
        const LatticePoint p = NearestLatticePoint(viewer, RgbOf(wanted));
        EXPECT_EQ(SampleColour(viewer, p.a, p.b, p.c), wanted) << what;
        if (c.cutChanges) {
            const int32_t level = FrontLayerLevel(c.cutMode, p);
            EXPECT_EQ(ShownCutLevel(viewer), level) << what;
            EXPECT_EQ(SendDlgItemMessageW(viewer.controlPanel, IDC_CUT_SLIDER, TBM_GETPOS, 0, 0), viewer.cutPosition)
                << what;
            EXPECT_EQ(LOWORD(SendDlgItemMessageW(viewer.controlPanel, IDC_LEVEL_SPIN, UDM_GETPOS, 0, 0)), level)
                << what;
            EXPECT_EQ(WindowText(IDC_LEVEL_TEXT), std::to_wstring(level)) << what;
        } else {
            EXPECT_EQ(viewer.cutPosition, positionBefore) << what;
        }
        EXPECT_EQ(GetFocus(), CanvasWindow()) << what;
        // The cue's rings around the dot: the canvas shows what the frame does not.
        if (c.granularity < 256) {
            const PixelPoint dot = SamplePosition(viewer, p.a, p.b, p.c);
            const int reach = viewer.dotRadius + 16;
            int differing = 0;
            for (int y = std::max(0, dot.y - reach); y <= std::min(viewer.scaled.canvasSize - 1, dot.y + reach); ++y) {
                for (int x = std::max(0, dot.x - reach); x <= std::min(viewer.scaled.canvasSize - 1, dot.x + reach);
                     ++x) {
                    if (ScreenPixel(x, y) != FramePixel(x, y)) ++differing;
                }
            }
            EXPECT_GT(differing, 0) << what << ": the focus cue";
        }
        const COLORREF value = ColourOfValue(ReadAccessible(CanvasWindow()).value);
        if (c.granularity < 256) {
            // The point's own dot, whose centre shows its colour.
            EXPECT_EQ(value, static_cast<COLORREF>(wanted)) << what;
            const PixelPoint at = SamplePosition(viewer, p.a, p.b, p.c);
            EXPECT_EQ(ScreenPixel(at.x, at.y), static_cast<COLORREF>(wanted)) << what;
        } else {
            // Covered by its neighbours: the nearest colour the frame lets a click pick.
            const int dr = GetRValue(value) - GetRValue(wanted);
            const int dg = GetGValue(value) - GetGValue(wanted);
            const int db = GetBValue(value) - GetBValue(wanted);
            EXPECT_LE(dr * dr + dg * dg + db * db, 27) << what;
        }
        // Enter picks what the value names.
        PressKeyWith(VK_RETURN, {});
        EXPECT_EQ(ToColorRef(viewer.pickedColors[slot]), value) << what;
    }
}

TEST_F(FindInCubeTest, TheWindowMenusItemFindsAsCtrlLDoes) {
    ChooseGranularity(8);
    ClearCut();
    SetPickedColour(1, {0, 0, 0});
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, findInCubeCommand, 0);
    PumpMessages();
    EXPECT_EQ(ShownCutLevel(viewer), 7);
    EXPECT_EQ(GetFocus(), CanvasWindow());
    EXPECT_EQ(ColourOfValue(ReadAccessible(CanvasWindow()).value), RGB(0, 0, 0));
}

}  // namespace
