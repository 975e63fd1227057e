// Frames leave no drawing object behind. GetGuiResources answers 0 under Wine,
// so leaks are seen three ways: by drawing more frames than the GDI handle table
// could hold the objects of, by counting how many objects the process can
// still create before and after a run of frames, and by looking at every slot
// of the handle table for a live object.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "support/app_session.h"
#include "support/frame_capture.h"
#include "support/gdi_objects.h"

namespace {

// How many more GDI objects the process could create now: brushes are made
// until the handle table refuses one, then all of them deleted again.
int CreatableObjects() {
    std::vector<HBRUSH> brushes;
    brushes.reserve(70000);
    while (brushes.size() < 200000) {
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        if (!brush) break;
        brushes.push_back(brush);
    }
    for (HBRUSH brush : brushes) DeleteObject(brush);
    return static_cast<int>(brushes.size());
}

// One frame of every kind: each granularity, pick and rotate mode, uncut and
// each cut family, each as a full frame and as a strip-only frame.
void DrawFramesOfEveryKind() {
    for (int n : granularityChoices) {
        ChooseGranularity(n);
        for (bool rotate : {false, true}) {
            SetRotateMode(rotate);
            for (int cutMode = 0; cutMode <= cutFamilyCount; ++cutMode) {
                if (cutMode == 0) {
                    ClearCut();
                } else {
                    ChooseCutMode(cutMode);
                    SetCutLevel(CutLevelCount(n, cutMode) / 2);
                }
                RenderFrame(FrameRedraw::Full);
                RenderFrame(FrameRedraw::StripOnly);
            }
            ChooseCutMode(3);
            SetCutLevel(CutLevelCount(n, 3) - 1);
            RenderFrame(FrameRedraw::Full);
            ClearCut();
        }
    }
}

}  // namespace

// Whatever a run of the program made, from its brushes and font to the frame
// surface's bitmap and memory DC, is gone once its window is destroyed.
TEST(GdiObjectsTest, ClosingTheProgramLeavesTheObjectsThatWereThereBefore) {
    // The first run makes what the system keeps for the process's lifetime.
    StartProgram();
    ASSERT_EQ(CloseProgram(), 0);
    const std::map<DWORD, int> before = LiveObjects();
    ASSERT_GT(before.size(), 0u) << "no object found in the handle table";

    StartProgram();
    EXPECT_GT(LiveObjects()[OBJ_BITMAP], before.count(OBJ_BITMAP) ? before.at(OBJ_BITMAP) : 0)
        << "the frame surface's bitmap is not seen";
    SetRotateMode(true);
    ChooseCutMode(2);
    SetCutLevel(3);
    RenderFrame(FrameRedraw::Full);
    ASSERT_EQ(CloseProgram(), 0);
    EXPECT_EQ(LiveObjects(), before);
}

using GdiLeakTest = ProgramTest;

// A rotate-mode frame with the vertex cut at N = 8 makes a dotted pen and 22
// band brushes; 3000 of them make 69,000 objects, more than Wine's handle
// table (65,536) and Windows' default per-process quota (10,000) hold. Should
// any of them stay alive, the pens and brushes of the last frames could not be
// created and those frames would lose their dotted edges and strip.
TEST_F(GdiLeakTest, ThousandsOfFramesDrawTheSamePictureAsTheFirst) {
    constexpr int frames = 3000;
    SetRotateMode(true);
    ChooseCutMode(3);
    SetCutLevel(21);
    ASSERT_EQ(viewer.granularity, 8);
    const Picture first = CaptureFrame();
    // The frame compared holds the pen's and the brushes' work.
    const COLORREF onHiddenEdge = first.At(240, 120);
    EXPECT_TRUE(onHiddenEdge == RGB(0, 0, 0) || onHiddenEdge == RGB(255, 255, 255));
    EXPECT_EQ(first.At(495, 20), RGB(255, 255, 255));
    EXPECT_EQ(first.At(495, 490), RGB(0, 0, 0));

    for (int i = 0; i < frames; ++i) RenderFrame(FrameRedraw::Full);
    EXPECT_TRUE(SamePicture(CaptureFrame(), first));
    EXPECT_TRUE(SamePicture(CaptureScreen(), first));

    for (int i = 0; i < frames; ++i) RenderFrame(FrameRedraw::StripOnly);
    EXPECT_TRUE(SamePicture(CaptureFrame(), first));
    EXPECT_TRUE(SamePicture(CaptureScreen(), first));
}

// Even one object kept per frame shows: after frames of every kind the process
// can create exactly as many objects as before them.
TEST_F(GdiLeakTest, FramesOfEveryKindLeaveNoObjectBehind) {
    DrawFramesOfEveryKind();  // first use of every dot size and control state
    const int before = CreatableObjects();
    ASSERT_EQ(CreatableObjects(), before) << "the count itself must be steady";
    ASSERT_GT(before, 1000);
    for (int round = 0; round < 3; ++round) DrawFramesOfEveryKind();
    EXPECT_EQ(CreatableObjects(), before);
}

namespace {

// WM_DPICHANGED as the system sends it, with the window's rectangle scaled to
// the new DPI as the suggestion.
void ChangeDpi(int dpi) {
    RECT window = {};
    GetWindowRect(viewer.mainWindow, &window);
    const int from = viewer.scaled.dpi;
    RECT suggested = {window.left, window.top, window.left + MulDiv(window.right - window.left, dpi, from),
                      window.top + MulDiv(window.bottom - window.top, dpi, from)};
    SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
}

}  // namespace

// A change of scale makes the frame surface and the fonts anew: the old ones
// go, whichever way the scale changes.
TEST_F(GdiLeakTest, ChangesOfScaleLeaveNoObjectBehind) {
    const int startDpi = viewer.scaled.dpi;
    const int otherDpi = startDpi == 144 ? 120 : 144;
    ChangeDpi(otherDpi);
    ChangeDpi(startDpi);
    const int before = CreatableObjects();
    ASSERT_GT(before, 1000);
    for (int round = 0; round < 5; ++round) {
        ChangeDpi(otherDpi);
        ChangeDpi(startDpi);
    }
    EXPECT_EQ(viewer.scaled.dpi, startDpi);
    EXPECT_EQ(CreatableObjects(), before);
}
