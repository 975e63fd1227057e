// Frames as they reach the off-screen surface and the screen: the dots and
// their colours, the outlines, the background, the guide figure of rotate
// mode, the gradient strip, strip-only redraws, the cursor, repaints and the
// drawing objects left selected in the off-screen surface.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "render/projection.h"
#include "render/traversal.h"
#include "support/app_session.h"
#include "support/colours.h"
#include "support/frame_capture.h"

using test_colours::black;
using test_colours::blue;
using test_colours::cyan;
using test_colours::green;
using test_colours::magenta;
using test_colours::white;
using test_colours::yellow;

namespace {

constexpr COLORREF background = test_colours::lightGrey;

constexpr int8_t identityOrientation[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// A quarter turn away from the start: cyan at the centre, green upper left,
// white upper right, blue at the bottom, yellow at the top.
constexpr int8_t turnedOrientation[8] = {1, 4, 5, 0, 3, 7, 2, 6};

constexpr int cx = canvasCubeCenter.x, cy = canvasCubeCenter.y;

// The hexagon's vertices and its centre, where the cube's corners are drawn.
constexpr POINT centre = {cx, cy};
constexpr POINT top = {cx, cy - cubeRadius};
constexpr POINT bottom = {cx, cy + cubeRadius};
constexpr POINT upperLeft = {cx - hexagonHalfWidth, cy - hexagonHalfHeight};
constexpr POINT upperRight = {cx + hexagonHalfWidth, cy - hexagonHalfHeight};
constexpr POINT lowerLeft = {cx - hexagonHalfWidth, cy + hexagonHalfHeight};
constexpr POINT lowerRight = {cx + hexagonHalfWidth, cy + hexagonHalfHeight};

void SetOrientation(const int8_t orientation[8]) {
    for (int s = 0; s < 8; ++s) viewer.orientation[s] = orientation[s];
    ComputeAxisVectors(viewer);
}

bool InStrip(int x, int y) {
    return x >= stripLeft && x < stripRight && y >= stripTop && y < stripTop + stripHeight;
}

// True within the cube's hexagon pushed out by margin pixels on every side.
bool NearCube(int x, int y, double margin) {
    static const POINT hexagon[6] = {top, upperLeft, lowerLeft, bottom, lowerRight, upperRight};
    for (int i = 0; i < 6; ++i) {
        const POINT p = hexagon[i];
        const POINT q = hexagon[(i + 1) % 6];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double length = std::sqrt(ex * ex + ey * ey);
        double outward = ((x - p.x) * ey - (y - p.y) * ex) / length;
        const double centreSide = ((cx - p.x) * ey - (cy - p.y) * ex) / length;
        if (centreSide > 0) outward = -outward;
        if (outward > margin) return false;
    }
    return true;
}

double DistanceFromCentre(int x, int y) {
    return std::hypot(x - cx, y - cy);
}

// The pixels a one-pixel pen covers along the polylines, drawn with GDI on a
// scratch surface: black where a line runs, white elsewhere.
using Polyline = std::vector<POINT>;
Picture LinePixels(const std::vector<Polyline>& lines) {
    HDC dc = CreateCompatibleDC(viewer.memoryDC);
    HBITMAP bitmap = CreateCompatibleBitmap(viewer.memoryDC, canvasSize, canvasSize);
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    RECT all = {0, 0, canvasSize, canvasSize};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (const Polyline& line : lines) {
        MoveToEx(dc, line[0].x, line[0].y, nullptr);
        for (size_t i = 1; i < line.size(); ++i) LineTo(dc, line[i].x, line[i].y);
    }
    SelectObject(dc, previousPen);
    Picture picture = CaptureFrom(dc);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
}

// The solid outline: the hexagon and the three edges at the origin corner.
const Picture& OutlinePixels() {
    static const Picture picture = LinePixels({
        {upperRight, top, upperLeft, lowerLeft, bottom, lowerRight, upperRight, centre, upperLeft},
        {centre, bottom},
    });
    return picture;
}

// The three hidden edges at the far corner, every pixel of them, dots and gaps.
const Picture& HiddenEdgePixels() {
    static const Picture picture = LinePixels({
        {centre, top},
        {centre, lowerRight},
        {centre, lowerLeft},
    });
    return picture;
}

bool OnOutline(int x, int y) {
    return OutlinePixels().At(x, y) == black;
}

bool OnHiddenEdge(int x, int y) {
    return HiddenEdgePixels().At(x, y) == black;
}

int CountPixels(const Picture& picture, bool (*where)(int, int), COLORREF colour) {
    int count = 0;
    for (int y = 0; y < canvasSize; ++y) {
        for (int x = 0; x < canvasSize; ++x) {
            if (where(x, y) && picture.At(x, y) == colour) ++count;
        }
    }
    return count;
}

}  // namespace

using RenderTest = ProgramTest;

// The corner dots sit where the projection puts them and have the colours the
// orientation gives them, at every granularity.
TEST_F(RenderTest, CornerDotsShowTheirCornerColoursAtEveryGranularity) {
    struct Turn {
        const char* name;
        const int8_t* orientation;
        COLORREF centre, upperLeft, upperRight, bottom, top;
    };
    const Turn turns[] = {
        {"initial", identityOrientation, white, cyan, yellow, magenta, green},
        {"turned", turnedOrientation, cyan, green, white, blue, yellow},
    };
    for (const Turn& turn : turns) {
        for (int n : granularityChoices) {
            SCOPED_TRACE(std::string(turn.name) + " N=" + std::to_string(n));
            SetOrientation(turn.orientation);
            ChooseGranularity(n);
            ASSERT_EQ(viewer.granularity, n);
            const std::pair<POINT, COLORREF> corners[] = {
                {centre, turn.centre},
                {upperLeft, turn.upperLeft},
                {upperRight, turn.upperRight},
                {bottom, turn.bottom},
                {top, turn.top},
            };
            for (const auto& [at, colour] : corners) {
                EXPECT_EQ(ColourText(FramePixel(at.x, at.y)), ColourText(colour)) << at.x << ", " << at.y;
                EXPECT_EQ(ColourText(ScreenPixel(at.x, at.y)), ColourText(colour)) << at.x << ", " << at.y;
            }
        }
    }
}

// Every dot of the visible surface shows its lattice colour at its centre:
// neighbouring dots overlap but never reach each other's centres.
TEST_F(RenderTest, EverySurfaceDotCentreHasItsLatticeColour) {
    struct Case {
        int n;
        bool corrected;
        const int8_t* orientation;
    };
    const Case cases[] = {
        {4, false, identityOrientation}, {6, true, identityOrientation},   {8, false, identityOrientation},
        {8, true, identityOrientation},  {8, true, turnedOrientation},     {12, true, identityOrientation},
        {16, false, turnedOrientation},  {32, false, identityOrientation}, {32, true, identityOrientation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("N=" + std::to_string(c.n) + (c.corrected ? " corrected" : ""));
        SetOrientation(c.orientation);
        ChooseGranularity(c.n);
        SetBrightnessCorrection(c.corrected);
        ASSERT_EQ(viewer.brightnessCorrection, c.corrected ? 1 : 0);
        const Picture frame = CaptureFrame();
        const int m = c.n - 1;
        int mismatches = 0;
        for (int a = 0; a <= m; ++a) {
            for (int b = 0; b <= m; ++b) {
                for (int cc = 0; cc <= m; ++cc) {
                    if (a != 0 && b != 0 && cc != 0) continue;
                    const PixelPoint at = SamplePosition(viewer, a, b, cc);
                    const COLORREF want = SampleColour(viewer, a, b, cc);
                    const COLORREF got = frame.At(at.x, at.y);
                    if (got != want && ++mismatches <= 5) {
                        ADD_FAILURE() << "(" << a << ", " << b << ", " << cc << ") at " << at.x << ", " << at.y
                                      << " is " << ColourText(got) << " not " << ColourText(want);
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// A mid colour through the channel conversion, with and without the
// correction: (3, 0, 0) has R = 255 - 3 * 255 / 7, (0, 0, 4) has G = 255 - 4 * 255 / 7.
TEST_F(RenderTest, BrightnessCorrectionLightensMidColoursOfTheDots) {
    struct Case {
        bool corrected;
        int a, b, c;
        COLORREF colour;
    };
    const Case cases[] = {
        {false, 3, 0, 0, RGB(146, 255, 255)}, {true, 3, 0, 0, RGB(193, 255, 255)}, {false, 0, 0, 4, RGB(255, 109, 255)},
        {true, 0, 0, 4, RGB(255, 167, 255)},  {false, 2, 5, 0, RGB(182, 255, 73)}, {true, 2, 5, 0, RGB(216, 255, 136)},
        {false, 7, 0, 7, RGB(0, 0, 255)},     {true, 7, 0, 7, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b) + "," + std::to_string(c.c) +
                     (c.corrected ? " corrected" : ""));
        SetBrightnessCorrection(c.corrected);
        const PixelPoint at = SamplePosition(viewer, c.a, c.b, c.c);
        EXPECT_EQ(ColourText(FramePixel(at.x, at.y)), ColourText(c.colour));
        EXPECT_EQ(ColourText(ScreenPixel(at.x, at.y)), ColourText(c.colour));
        EXPECT_EQ(FramePixel(at.x, at.y), SampleColour(viewer, c.a, c.b, c.c));
    }
}

// Above radius 4 a dot has a one-pixel black rim: at the bottom of the bottom
// vertex dot and the top of the top vertex dot, which nothing covers later.
TEST_F(RenderTest, DotsAboveRadiusFourHaveABlackRim) {
    struct Case {
        int n, r;
    };
    const Case cases[] = {{4, 42}, {6, 25}, {8, 18}, {12, 12}, {16, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("N=" + std::to_string(c.n));
        ChooseGranularity(c.n);
        ASSERT_EQ(viewer.dotRadius, c.r);
        const Picture frame = CaptureFrame();
        EXPECT_EQ(ColourText(frame.At(bottom.x, bottom.y + c.r)), ColourText(background));
        EXPECT_EQ(ColourText(frame.At(bottom.x, bottom.y + c.r - 1)), ColourText(black));
        EXPECT_EQ(ColourText(frame.At(bottom.x, bottom.y + c.r - 2)), ColourText(magenta));
        EXPECT_EQ(ColourText(frame.At(top.x, top.y - c.r - 1)), ColourText(background));
        EXPECT_EQ(ColourText(frame.At(top.x, top.y - c.r)), ColourText(black));
        EXPECT_EQ(ColourText(frame.At(top.x, top.y - c.r + 1)), ColourText(green));
        EXPECT_EQ(ColourText(ScreenPixel(bottom.x, bottom.y + c.r - 1)), ColourText(black));
    }
}

// Discs of radius 4 and single pixels carry no rim: no black pixel anywhere
// left of the strip outside rotate mode (the black corner stays hidden),
// while radius 8 shows rims.
TEST_F(RenderTest, SmallDotsAndSinglePixelsHaveNoBlackRim) {
    struct Case {
        int n;
        bool rims;
    };
    const Case cases[] = {{16, true}, {32, false}, {256, false}};
    auto leftOfStrip = [](int x, int) { return x < 488; };
    for (const Case& c : cases) {
        for (bool cut : {false, true}) {
            SCOPED_TRACE("N=" + std::to_string(c.n) + (cut ? " horizontal cut" : " uncut"));
            ChooseGranularity(c.n);
            if (cut) {
                SetCutLevel(c.n / 2);
                ASSERT_NE(viewer.cutPosition, 0);
            } else {
                ClearCut();
            }
            const Picture frame = CaptureFrame();
            int blacks = 0;
            for (int y = 0; y < canvasSize; ++y) {
                for (int x = 0; x < canvasSize; ++x) {
                    if (leftOfStrip(x, y) && frame.At(x, y) == black) ++blacks;
                }
            }
            if (c.rims) {
                EXPECT_GT(blacks, 0);
            } else {
                EXPECT_EQ(blacks, 0);
            }
        }
    }
}

// At N = 256 a dot is one pixel: its neighbours beyond the lattice stay background.
TEST_F(RenderTest, SinglePixelDotsCoverOnlyTheirOwnPixel) {
    ChooseGranularity(256);
    ASSERT_EQ(viewer.dotRadius, 0);
    const Picture frame = CaptureFrame();
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {
        {240, 436, magenta}, {240, 437, background}, {239, 437, background}, {241, 437, background},
        {240, 76, green},    {240, 75, background},  {84, 166, cyan},        {83, 166, background},
        {396, 166, yellow},  {397, 166, background}, {84, 346, blue},        {83, 346, background},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(ColourText(frame.At(p.x, p.y)), ColourText(p.colour)) << p.x << ", " << p.y;
    }
}

// Outside the cube (and its dots' reach) and the strip, every pixel is the
// light grey background, whatever the granularity, mode and cut.
TEST_F(RenderTest, BackgroundIsLightGreyOutsideTheCubeAndTheStrip) {
    struct State {
        const char* name;
        bool rotate;
        int cutMode;
        bool topLevel;
    };
    const State states[] = {
        {"uncut", false, 0, false},
        {"rotate mode", true, 0, false},
        {"rotate mode, vertex cut", true, 3, false},
        {"horizontal cut at the top level", false, 1, true},
    };
    for (int n : granularityChoices) {
        ChooseGranularity(n);
        for (const State& s : states) {
            SCOPED_TRACE("N=" + std::to_string(n) + " " + s.name);
            SetRotateMode(s.rotate);
            ClearCut();
            if (s.cutMode) {
                ChooseCutMode(s.cutMode);
                const int k = CutLevelCount(n, s.cutMode);
                SetCutLevel(s.topLevel ? k - 1 : k / 2);
            }
            const double margin = viewer.dotRadius + 2;
            auto outside = [margin](int x, int y) { return !InStrip(x, y) && !NearCube(x, y, margin); };
            auto grey = [](int, int) { return background; };
            EXPECT_TRUE(PixelsMatch(CaptureFrame(), outside, grey));
            EXPECT_TRUE(PixelsMatch(CaptureScreen(), outside, grey));
        }
    }
}

// Rotate mode adds the solid outline over the dots and nothing else on an
// uncut cube: the dotted hidden edges lie under the dots.
TEST_F(RenderTest, RotateModeDrawsTheOutlineOverAnUncutCube) {
    // Midpoints of the six hexagon edges and of the three edges at the origin.
    const POINT midpoints[] = {{318, 121}, {162, 121}, {84, 256},  {396, 256}, {162, 391},
                               {318, 391}, {318, 211}, {162, 211}, {240, 346}};
    for (int n : granularityChoices) {
        SCOPED_TRACE("N=" + std::to_string(n));
        ChooseGranularity(n);
        SetRotateMode(false);
        const Picture picking = CaptureFrame();
        for (const POINT& p : midpoints) {
            EXPECT_NE(picking.At(p.x, p.y), black) << "outline outside rotate mode at " << p.x << ", " << p.y;
        }
        EXPECT_LT(CountPixels(picking, OnOutline, black), CountPixels(OutlinePixels(), OnOutline, black) / 2);
        SetRotateMode(true);
        ASSERT_EQ(viewer.interactionMode, rotateMode);
        const Picture rotating = CaptureFrame();
        EXPECT_TRUE(PixelsMatch(rotating, OnOutline, [](int, int) { return black; }));
        EXPECT_TRUE(PixelsMatch(
            rotating, [](int x, int y) { return !OnOutline(x, y); },
            [&picking](int x, int y) { return picking.At(x, y); }));
        EXPECT_TRUE(SamePicture(CaptureScreen(), rotating));
    }
}

// With the vertex cut at its top level only the far corner is left, so the
// dotted hidden edges show in rotate mode, black dots with white gaps; outside
// rotate mode the same pixels are background.
TEST_F(RenderTest, DottedHiddenEdgesShowWhereTheCutRemovesTheDots) {
    for (int n : {4, 8, 16, 32, 256}) {
        SCOPED_TRACE("N=" + std::to_string(n));
        ChooseGranularity(n);
        ChooseCutMode(3);
        SetCutLevel(3 * n - 3);
        ASSERT_EQ(CutLevelFromPosition(viewer, viewer.cutPosition), 3 * n - 3);
        const double reach = viewer.dotRadius + 2;
        auto hiddenOnly = [reach](int x, int y) {
            return OnHiddenEdge(x, y) && !OnOutline(x, y) && DistanceFromCentre(x, y) > reach;
        };
        auto elsewhere = [reach](int x, int y) {
            return !OnHiddenEdge(x, y) && !OnOutline(x, y) && !InStrip(x, y) && DistanceFromCentre(x, y) > reach;
        };
        auto grey = [](int, int) { return background; };

        SetRotateMode(true);
        const Picture rotating = CaptureFrame();
        EXPECT_TRUE(PixelsMatch(rotating, OnOutline, [](int, int) { return black; }));
        EXPECT_TRUE(PixelsMatch(rotating, elsewhere, grey));
        EXPECT_EQ(ColourText(rotating.At(cx, cy)), ColourText(black)) << "the far corner";
        // Each hidden edge, walked away from the centre: only black and white,
        // alternating many times.
        std::vector<std::pair<int, COLORREF>> edges[3];
        for (int y = 0; y < canvasSize; ++y) {
            for (int x = 0; x < canvasSize; ++x) {
                if (!hiddenOnly(x, y)) continue;
                const int edge = x == cx ? 0 : x > cx ? 1 : 2;
                edges[edge].push_back({edge == 0 ? cy - y : std::abs(x - cx), rotating.At(x, y)});
            }
        }
        for (auto& edge : edges) {
            std::sort(edge.begin(), edge.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
            int blacks = 0, whites = 0, others = 0, changes = 0;
            for (size_t i = 0; i < edge.size(); ++i) {
                const COLORREF colour = edge[i].second;
                blacks += colour == black;
                whites += colour == white;
                others += colour != black && colour != white;
                if (i > 0 && colour != edge[i - 1].second) ++changes;
            }
            EXPECT_GT(blacks, 20);
            EXPECT_GT(whites, 20);
            EXPECT_EQ(others, 0);
            EXPECT_GT(changes, 10);
        }
        EXPECT_TRUE(SamePicture(CaptureScreen(), rotating));

        SetRotateMode(false);
        const Picture picking = CaptureFrame();
        EXPECT_TRUE(PixelsMatch(
            picking, [&](int x, int y) { return hiddenOnly(x, y) || elsewhere(x, y); }, grey));
        EXPECT_TRUE(PixelsMatch(
            picking, [reach](int x, int y) { return OnOutline(x, y) && DistanceFromCentre(x, y) > reach; }, grey));
        ClearCut();
    }
}

// The strip at N = 8 for the three cut families, with and without the
// correction: its bands read off the pixels, and nothing painted beside it.
TEST_F(RenderTest, StripBandsHaveTheirBoundsAndColours) {
    enum class Form { whiteToMagenta, whiteToGreen, grey };
    struct Case {
        int cutMode;
        bool corrected;
        Form form;
        std::vector<int> ends;
        std::vector<int> values;
    };
    const std::vector<int> horizontalEnds = {76, 136, 196, 256, 316, 376, 436, 496};
    const std::vector<int> verticalEnds = {48, 80, 112, 144, 176, 208, 240, 272, 304, 336, 368, 400, 432, 464, 496};
    const std::vector<int> vertexEnds = {38,  60,  81,  103, 125, 147, 169, 191, 212, 234, 256,
                                         278, 300, 321, 343, 365, 387, 409, 431, 452, 474, 496};
    const Case cases[] = {
        {1, false, Form::whiteToMagenta, horizontalEnds, {255, 219, 182, 146, 109, 73, 36, 0}},
        {1, true, Form::whiteToMagenta, horizontalEnds, {255, 236, 216, 193, 167, 136, 96, 0}},
        {2,
         false,
         Form::whiteToGreen,
         verticalEnds,
         {255, 237, 219, 200, 182, 164, 146, 128, 109, 91, 73, 55, 36, 18, 0}},
        {2,
         true,
         Form::whiteToGreen,
         verticalEnds,
         {255, 246, 236, 226, 216, 204, 193, 180, 167, 152, 136, 118, 96, 68, 0}},
        {3, false, Form::grey, vertexEnds, {255, 243, 231, 219, 206, 194, 182, 170, 158, 146, 134,
                                            121, 109, 97,  85,  73,  61,  49,  36,  24,  12,  0}},
        {3, true, Form::grey, vertexEnds, {255, 249, 243, 236, 229, 223, 216, 208, 201, 193, 185,
                                           176, 167, 157, 147, 136, 124, 111, 96,  79,  56,  0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cutMode " + std::to_string(c.cutMode) + (c.corrected ? " corrected" : ""));
        SetBrightnessCorrection(c.corrected);
        ChooseCutMode(c.cutMode);
        ASSERT_EQ(viewer.cutMode, c.cutMode);
        const Picture frame = CaptureFrame();

        // Each row of the strip is one colour across its 16 pixels.
        EXPECT_TRUE(PixelsMatch(frame, InStrip, [&frame](int, int y) { return frame.At(stripLeft, y); }));
        // Nothing above, below or right of the strip.
        EXPECT_TRUE(PixelsMatch(
            frame, [](int x, int y) { return x >= stripLeft && !InStrip(x, y); }, [](int, int) { return background; }));

        std::vector<int> ends;
        std::vector<COLORREF> colours;
        constexpr int stripBottom = stripTop + stripHeight;
        for (int y = stripTop; y < stripBottom; ++y) {
            if (y == stripTop || frame.At(stripLeft, y) != colours.back()) {
                if (y != stripTop) ends.push_back(y);
                colours.push_back(frame.At(stripLeft, y));
            }
        }
        ends.push_back(stripBottom);
        EXPECT_EQ(ends, c.ends);
        std::vector<std::string> expected, actual;
        for (int v : c.values) {
            const auto b = static_cast<BYTE>(v);
            expected.push_back(ColourText(c.form == Form::whiteToMagenta ? RGB(255, b, 255)
                                          : c.form == Form::whiteToGreen ? RGB(b, 255, b)
                                                                         : RGB(b, b, b)));
        }
        for (COLORREF colour : colours) actual.push_back(ColourText(colour));
        EXPECT_EQ(actual, expected);
        EXPECT_TRUE(SamePicture(CaptureScreen(), frame));
    }
}

// Another cut family while no cut is applied redraws the strip alone: the
// cube and the guide figure stay pixel for pixel, even a pixel only the old
// frame had. A cut then redraws the cube.
TEST_F(RenderTest, StripOnlyRedrawLeavesTheCubeAsItWas) {
    constexpr COLORREF marker = RGB(1, 2, 3);
    for (bool rotate : {false, true}) {
        SCOPED_TRACE(rotate ? "rotate mode" : "pick mode");
        ClearCut();
        ChooseCutMode(1);
        SetRotateMode(rotate);
        ASSERT_EQ(viewer.cutPosition, 0);
        SetPixel(viewer.memoryDC, 240, 300, marker);
        const Picture before = CaptureFrame();
        ASSERT_EQ(before.At(240, 300), marker);
        ASSERT_EQ(ColourText(before.At(495, 495)), ColourText(magenta));

        ChooseCutMode(3);
        const Picture after = CaptureFrame();
        EXPECT_TRUE(PixelsMatch(
            after, [](int x, int y) { return !InStrip(x, y); }, [&before](int x, int y) { return before.At(x, y); }));
        EXPECT_EQ(ColourText(after.At(495, 16)), ColourText(white));
        EXPECT_EQ(ColourText(after.At(495, 495)), ColourText(black)) << "the vertex strip ends in black";
        EXPECT_EQ(ColourText(after.At(495, 40)), ColourText(RGB(243, 243, 243)));
        EXPECT_TRUE(SamePicture(CaptureScreen(), after)) << "the strip-only frame is copied to the screen";

        SetCutLevel(10);
        ASSERT_NE(viewer.cutPosition, 0);
        const Picture cut = CaptureFrame();
        EXPECT_NE(cut.At(240, 300), marker);
        EXPECT_NE(cut.At(cx, cy), white) << "the origin is cut away";
        EXPECT_EQ(ColourText(cut.At(4, 4)), ColourText(background));

        // With a cut applied, another family redraws the whole frame.
        SetPixel(viewer.memoryDC, 4, 4, marker);
        ChooseCutMode(2);
        EXPECT_EQ(ColourText(FramePixel(4, 4)), ColourText(background));
    }
}

// A full frame shows the wait cursor while it draws and then puts back the
// cursor that was shown before it.
TEST_F(RenderTest, FullFrameShowsTheWaitCursorAndRestoresThePreviousOne) {
    static HCURSOR cursorWhilePlotting;
    cursorWhilePlotting = nullptr;
    const HCURSOR cursors[] = {LoadCursorW(nullptr, IDC_CROSS), LoadCursorW(nullptr, IDC_IBEAM),
                               LoadCursorW(viewer.appInstance, L"DIR_SET"), LoadCursorW(nullptr, IDC_ARROW)};
    for (HCURSOR cursor : cursors) {
        ASSERT_NE(cursor, nullptr);
        SetCursor(cursor);
        ASSERT_EQ(GetCursor(), cursor);
        ComposeFrame(FrameRedraw::Full, [](int cutMode, int32_t level) {
            WalkCube(viewer.granularity, cutMode, level, [](int a, int b, int c) {
                if (!cursorWhilePlotting) cursorWhilePlotting = GetCursor();
                PlotSample(a, b, c);
            });
        });
        EXPECT_EQ(GetCursor(), cursor);
        EXPECT_EQ(cursorWhilePlotting, LoadCursorW(nullptr, IDC_WAIT));
        cursorWhilePlotting = nullptr;
        SetRotateMode(true);
        EXPECT_EQ(GetCursor(), cursor) << "after a frame made by the panel";
        SetRotateMode(false);
    }
}

// A paint for a small invalid rectangle composes and copies the whole frame,
// so a spoilt off-screen surface and a spoilt window are both restored.
TEST_F(RenderTest, PaintOfASmallAreaRedrawsTheWholeFrame) {
    struct State {
        const char* name;
        int n;
        bool rotate;
        int cutLevel;
    };
    const State states[] = {{"uncut", 8, false, 0}, {"rotate mode, vertex cut", 16, true, 20}};
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        ChooseGranularity(s.n);
        SetRotateMode(s.rotate);
        if (s.cutLevel) {
            ChooseCutMode(3);
            SetCutLevel(s.cutLevel);
        }
        const Picture expected = CaptureFrame();
        HWND canvas = CanvasWindow();
        RECT all = {0, 0, canvasSize, canvasSize};
        HBRUSH frameScribble = CreateSolidBrush(RGB(1, 2, 3));
        HBRUSH screenScribble = CreateSolidBrush(RGB(4, 5, 6));
        FillRect(viewer.memoryDC, &all, frameScribble);
        HDC windowDC = GetDC(canvas);
        FillRect(windowDC, &all, screenScribble);
        ReleaseDC(canvas, windowDC);
        DeleteObject(frameScribble);
        DeleteObject(screenScribble);
        ASSERT_EQ(FramePixel(300, 300), RGB(1, 2, 3));
        ASSERT_EQ(ScreenPixel(300, 300), RGB(4, 5, 6));

        RECT small = {100, 100, 110, 110};
        InvalidateRect(canvas, &small, TRUE);
        UpdateWindow(canvas);
        EXPECT_FALSE(GetUpdateRect(canvas, nullptr, FALSE));
        EXPECT_TRUE(SamePicture(CaptureFrame(), expected));
        EXPECT_TRUE(SamePicture(CaptureScreen(), expected));
    }
}

// Between frames, and around every plotted sample, the off-screen surface
// holds its default pen and brush, whatever the frame drew.
TEST_F(RenderTest, OffScreenSurfaceKeepsItsDefaultPenAndBrush) {
    static int plotsWithOtherObjects;
    static int plots;
    plotsWithOtherObjects = 0;
    plots = 0;
    const HGDIOBJ defaultPen = GetStockObject(BLACK_PEN);
    const HGDIOBJ defaultBrush = GetStockObject(WHITE_BRUSH);
    auto holdsDefaults = [&]() {
        return GetCurrentObject(viewer.memoryDC, OBJ_PEN) == defaultPen &&
               GetCurrentObject(viewer.memoryDC, OBJ_BRUSH) == defaultBrush;
    };
    ASSERT_TRUE(holdsDefaults());
    // The program's own frame for each state, then the same frame with every
    // sample checked.
    const CubePlotter checkedPlot = [](int cutMode, int32_t level) {
        WalkCube(viewer.granularity, cutMode, level, [](int a, int b, int c) {
            auto defaults = []() {
                return GetCurrentObject(viewer.memoryDC, OBJ_PEN) == GetStockObject(BLACK_PEN) &&
                       GetCurrentObject(viewer.memoryDC, OBJ_BRUSH) == GetStockObject(WHITE_BRUSH);
            };
            ++plots;
            if (!defaults()) ++plotsWithOtherObjects;
            PlotSample(a, b, c);
            if (!defaults()) ++plotsWithOtherObjects;
        });
    };
    struct Cut {
        int mode;
        bool top;
    };
    const Cut cuts[] = {{0, false}, {1, false}, {2, false}, {3, false}, {3, true}, {1, true}};
    for (int n : granularityChoices) {
        ChooseGranularity(n);
        for (bool rotate : {false, true}) {
            SetRotateMode(rotate);
            for (const Cut& cut : cuts) {
                SCOPED_TRACE("N=" + std::to_string(n) + (rotate ? " rotate" : " pick") + " cut " +
                             std::to_string(cut.mode) + (cut.top ? " top" : ""));
                if (cut.mode == 0) {
                    ClearCut();
                } else {
                    ChooseCutMode(cut.mode);
                    const int k = CutLevelCount(n, cut.mode);
                    SetCutLevel(cut.top ? k - 1 : k / 2);
                }
                EXPECT_TRUE(holdsDefaults());
                ComposeFrame(FrameRedraw::Full, checkedPlot);
                EXPECT_TRUE(holdsDefaults());
                RenderFrame(FrameRedraw::StripOnly);
                EXPECT_TRUE(holdsDefaults());
            }
        }
    }
    EXPECT_GT(plots, 0);
    EXPECT_EQ(plotsWithOtherObjects, 0);
}
