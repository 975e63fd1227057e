// The fast plotter draws exactly the picture of the literal GDI calls: every
// granularity, the surface and every cut family at several levels, plain and
// mirrored orientations, with and without the brightness correction, in a
// pick mode and in rotate mode, and with dots running off the frame's edges.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cut_families.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "support/app_session.h"
#include "support/frame_cases.h"
#include "support/reference_plot.h"

namespace {

struct FrameCase {
    int cutMode;  // 0 surface
    int level;
    Turn turn;
    int8_t brightness;
    int8_t interactionMode;
};

std::string Describe(const FrameCase& c) {
    char text[160];
    std::snprintf(text, sizeof text, "N=%d %s level %d, %s, brightness %d, mode %d, centre (%d, %d)",
                  viewer.granularity, CutName(c.cutMode), c.level, TurnName(c.turn), c.brightness, c.interactionMode,
                  viewer.cubeCenter.x, viewer.cubeCenter.y);
    return text;
}

// Draws the case through both plotters and compares the frames; returns an
// empty string when they are identical, else what differs.
std::string CompareBothPaths(const FrameCase& c) {
    SelectTurn(c.turn);
    SelectCut(c.cutMode, c.level);
    viewer.brightnessCorrection = c.brightness;
    viewer.interactionMode = c.interactionMode;

    ComposeFrame(FrameRedraw::Full, PlotCube);
    const std::vector<uint32_t> fast = ReadFramePixels();
    ComposeFrame(FrameRedraw::Full, ReferencePlotCube);
    const std::vector<uint32_t> reference = ReadFramePixels();

    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] != reference[i]) {
            if (differing == 0) first = i;
            ++differing;
        }
    }
    if (differing == 0) return {};
    char text[160];
    std::snprintf(text, sizeof text, ": %zu pixels differ, first at (%d, %d): fast %06X, reference %06X", differing,
                  static_cast<int>(first % canvasSize), static_cast<int>(first / canvasSize), fast[first],
                  reference[first]);
    return Describe(c) + text;
}

// Runs every case, reporting the first few that differ and how many did.
void ExpectIdentical(const std::vector<FrameCase>& cases) {
    int failures = 0;
    for (const FrameCase& c : cases) {
        const std::string difference = CompareBothPaths(c);
        if (difference.empty()) continue;
        if (++failures <= 10) ADD_FAILURE() << difference;
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
}

// Level 0, 1, the middle, the last two: distinct levels of the family.
std::vector<int> LevelsOf(int cutMode) {
    const int k = LevelCount(cutMode);
    std::vector<int> levels = {0, 1, k / 2, k - 2, k - 1};
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

// The surface and each cut family at its levels, for the current granularity.
std::vector<std::pair<int, int>> CutsToDraw() {
    std::vector<std::pair<int, int>> cuts = {{0, 0}};
    for (int cutMode = 1; cutMode <= cutFamilyCount; ++cutMode) {
        for (int level : LevelsOf(cutMode)) cuts.push_back({cutMode, level});
    }
    return cuts;
}

class PlotIdentityTest : public ProgramTest, public ::testing::WithParamInterface<int16_t> {};

// Every combination for the granularities whose reference frames are cheap.
// At N = 256 a reference frame costs some two hundred thousand SetPixel calls,
// so there each cut is drawn in every orientation, and the four combinations
// of brightness and mode are spread over the orientations so that each cut
// still meets all four.
TEST_P(PlotIdentityTest, MatchesTheGdiCallsForEveryCutOrientationAndMode) {
    SelectGranularity(GetParam());
    const bool large = GetParam() > 32;
    std::vector<FrameCase> cases;
    int cutIndex = 0;
    for (const auto& [cutMode, level] : CutsToDraw()) {
        for (int t = 0; t < 4; ++t) {
            for (int8_t brightness = 0; brightness <= 1; ++brightness) {
                for (int8_t mode : {firstColourSlot, rotateMode}) {
                    if (large) {
                        const int wantBrightness = (t + cutIndex) & 1;
                        const int wantRotate = ((t >> 1) + cutIndex) & 1;
                        if (brightness != wantBrightness || (mode == rotateMode) != (wantRotate == 1)) continue;
                    }
                    cases.push_back({cutMode, level, allTurns[t], brightness, mode});
                }
            }
        }
        ++cutIndex;
    }
    ExpectIdentical(cases);
}

// Dots cut off by the frame's edges: the cube moved so that its discs reach
// past every side of the frame.
TEST_P(PlotIdentityTest, MatchesTheGdiCallsWhereDotsRunOffTheFrame) {
    SelectGranularity(GetParam());
    const PixelPoint centres[] = {{3, 2}, {509, 510}, {-150, 256}, {660, 90}, {240, -170}, {240, 690}};
    const PixelPoint home = viewer.cubeCenter;
    for (const PixelPoint& centre : centres) {
        viewer.cubeCenter = centre;
        ExpectIdentical({{0, 0, Turn::Identity, 0, 4}, {3, LevelCount(3) / 3, Turn::MirroredAndTurned, 1, 1}});
    }
    viewer.cubeCenter = home;
    RenderFrame(FrameRedraw::Full);
}

std::string GranularityName(const ::testing::TestParamInfo<int16_t>& param) {
    return "N" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(EveryGranularity, PlotIdentityTest, ::testing::ValuesIn(granularityChoices), GranularityName);

}  // namespace
