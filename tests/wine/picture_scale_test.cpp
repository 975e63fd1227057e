// The picture at the scales above 100 %, drawn in this process on a frame of
// the scaled size: at N = 256 the dots leave no gap between them, and the
// program's plotter draws exactly what the literal GDI calls draw.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/frame_surface.h"
#include "render/plot.h"
#include "render/render_room.h"
#include "support/app_session.h"
#include "support/frame_cases.h"
#include "support/reference_plot.h"

namespace {

// The scales measured, as DPIs: 125, 150, 175, 200 and 250 %.
constexpr int scaleDpis[] = {120, 144, 168, 192, 240};

// Not a colour of any dot drawn here: where the frame still holds it after
// the dots, no dot came.
constexpr uint32_t markerPixel = 0x010203u;  // blue in the low byte

class PictureScaleTest : public ProgramTest {
protected:
    void TearDown() override {
        DrawAt(baseDpi);
        ProgramTest::TearDown();
    }
    // The picture at `dpi` from now on, on a frame of its size.
    static void DrawAt(int dpi) {
        SetDisplayScale(viewer, dpi);
        const int size = viewer.scaled.canvasSize;
        UseFrameSurface(FrameSurface(viewer.canvasDC.get(), size, size));
    }
};

// The frame with the marker under the dots instead of the clear colour.
std::vector<uint32_t> DotsOverMarker() {
    ComposeFrame(FrameRedraw::Full, [](int cutMode, int32_t level) {
        uint32_t* const pixels = FramePixelsToWrite();
        const FrameSurface& surface = renderRoom.surface;
        for (int y = 0; pixels && y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = markerPixel;
        }
        PlotCube(cutMode, level);
    });
    return ReadFramePixels();
}

// Marker pixels within the circle inside the cube's hexagon, a pixel short of
// its edge.
int MarkersInsideTheCube(const std::vector<uint32_t>& pixels) {
    const int size = viewer.scaled.canvasSize;
    const double radius = viewer.scaled.hexagonHalfWidth - 1;
    int count = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - viewer.cubeCenter.x, dy = y - viewer.cubeCenter.y;
            if (dx * dx + dy * dy <= radius * radius && pixels[static_cast<size_t>(y * size + x)] == markerPixel) {
                ++count;
            }
        }
    }
    return count;
}

// Marker pixels with a dot's pixel on both sides of them, left and right or
// above and below (`across`), or on all four sides: gaps between dots, such
// as rows left out, or holes among them, wherever the picture has dots.
enum class Gap { Across, Hole };
int GapsBetweenDots(const std::vector<uint32_t>& pixels, Gap gap = Gap::Across) {
    const int size = viewer.scaled.canvasSize;
    const auto marked = [&](int x, int y) { return pixels[static_cast<size_t>(y * size + x)] == markerPixel; };
    int count = 0;
    for (int y = 1; y + 1 < size; ++y) {
        for (int x = 1; x + 1 < viewer.scaled.stripLeft - 1; ++x) {
            if (!marked(x, y)) continue;
            const bool leftAndRight = !marked(x - 1, y) && !marked(x + 1, y);
            const bool aboveAndBelow = !marked(x, y - 1) && !marked(x, y + 1);
            if (gap == Gap::Across ? leftAndRight || aboveAndBelow : leftAndRight && aboveAndBelow) ++count;
        }
    }
    return count;
}

std::string CaseName(int dpi, Turn turn, int cutMode, int8_t mode) {
    return std::to_string(dpi) + " dpi, " + TurnName(turn) + ", " + CutName(cutMode) +
           (mode == rotateMode ? ", rotate mode" : ", pick mode");
}

TEST_F(PictureScaleTest, TheUncutCubeHasNoGapAtNTwoHundredFiftySix) {
    for (int dpi : scaleDpis) {
        DrawAt(dpi);
        SelectGranularity(256);
        for (Turn turn : allTurns) {
            for (int8_t mode : {firstColourSlot, rotateMode}) {
                SCOPED_TRACE(CaseName(dpi, turn, 0, mode));
                SelectTurn(turn);
                SelectCut(0, 0);
                viewer.interactionMode = mode;
                const std::vector<uint32_t> pixels = DotsOverMarker();
                EXPECT_EQ(MarkersInsideTheCube(pixels), 0);
                EXPECT_EQ(GapsBetweenDots(pixels), 0);
            }
        }
    }
}

// The cuts leave parts of the hexagon empty, along edges that the dots draw
// as steps at every scale; among the dots no pixel is left out.
TEST_F(PictureScaleTest, CutsHaveNoGapBetweenTheirDotsAtNTwoHundredFiftySix) {
    for (int dpi : {baseDpi, 120, 144, 168, 192, 240}) {
        DrawAt(dpi);
        SelectGranularity(256);
        for (int cutMode = 1; cutMode <= 3; ++cutMode) {
            for (int level : {1, LevelCount(cutMode) / 3, LevelCount(cutMode) / 2, LevelCount(cutMode) - 2}) {
                SCOPED_TRACE(CaseName(dpi, Turn::Identity, cutMode, firstColourSlot) + " level " +
                             std::to_string(level));
                SelectTurn(Turn::Identity);
                SelectCut(cutMode, level);
                viewer.interactionMode = firstColourSlot;
                EXPECT_EQ(GapsBetweenDots(DotsOverMarker(), Gap::Hole), 0);
            }
        }
    }
}

// At every scale the program's plotter and the literal GDI calls give the
// same frame: points of several pixels at N = 256, discs at the others.
TEST_F(PictureScaleTest, ThePlotterDrawsWhatTheGdiCallsDrawAtEveryScale) {
    // 300 % and 350 % besides: points of 2 x 3 and 3 x 3 pixels.
    for (int dpi : {120, 144, 168, 192, 240, 288, 336}) {
        DrawAt(dpi);
        for (int n : {256, 32, 8}) {
            SelectGranularity(n);
            for (int cutMode = 0; cutMode <= 3; ++cutMode) {
                SCOPED_TRACE(CaseName(dpi, Turn::MirroredAndTurned, cutMode, rotateMode) + ", N " + std::to_string(n));
                SelectTurn(Turn::MirroredAndTurned);
                SelectCut(cutMode, cutMode == 0 ? 0 : LevelCount(cutMode) / 2);
                viewer.interactionMode = rotateMode;
                ComposeFrame(FrameRedraw::Full, PlotCube);
                const std::vector<uint32_t> fast = ReadFramePixels();
                ComposeFrame(FrameRedraw::Full, ReferencePlotCube);
                EXPECT_TRUE(ReadFramePixels() == fast);
            }
        }
    }
}

// Points of several pixels running off the canvas's edges are cut there as
// SetPixel cuts them.
TEST_F(PictureScaleTest, PointsRunningOffTheCanvasAreCutAtItsEdges) {
    for (int dpi : {144, 240}) {
        DrawAt(dpi);
        SelectGranularity(256);
        const int size = viewer.scaled.canvasSize;
        for (PixelPoint centre : {PixelPoint{2, 3}, PixelPoint{size - 3, size - 2}, PixelPoint{size / 2, size - 1}}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, centre " << centre.x << ", " << centre.y);
            viewer.cubeCenter = centre;
            SelectCut(0, 0);
            viewer.interactionMode = firstColourSlot;
            ComposeFrame(FrameRedraw::Full, PlotCube);
            const std::vector<uint32_t> fast = ReadFramePixels();
            ComposeFrame(FrameRedraw::Full, ReferencePlotCube);
            EXPECT_TRUE(ReadFramePixels() == fast);
        }
    }
}

}  // namespace
