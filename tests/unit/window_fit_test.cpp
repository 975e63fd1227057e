#include "common/window_fit.h"

#include <gtest/gtest.h>

namespace {

// The window of this program as Wine lays it out: the panel 179 x 554 pixels
// at 96 dpi, a frame of 6 x 29 pixels at 100 % that grows with the scale.
WindowFitFacts Facts(int monitorDpi, PixelRect workArea) {
    return {monitorDpi, workArea, RescaledLength(6, 96, monitorDpi), RescaledLength(29, 96, monitorDpi), 96, 179, 554};
}

PixelRect Screen(int32_t width, int32_t height) {
    return {0, 0, width, height};
}

// Each monitor and screen, the scale chosen and the window's size there.
TEST(ChooseWindowDpi, TheLargestStepUpToTheMonitorsScaleThatFits) {
    struct Case {
        const char* screen;
        int monitorDpi;
        PixelRect workArea;
        int dpi;
        WindowSize size;
    };
    const Case cases[] = {
        {"100 % on 1280 x 1024", 96, Screen(1280, 1024), 96, {713, 599}},
        {"150 % on 1920 x 1080 fits", 144, Screen(1920, 1080), 144, {1070, 899}},
        {"150 % on 1366 x 768: 125 %", 144, Screen(1366, 768), 120, {893, 757}},
        {"200 % on 1920 x 1080: 175 %", 192, Screen(1920, 1080), 168, {1249, 1056}},
        {"300 % on 1920 x 1080: 175 % is 5 pixels too tall, 150 %", 288, Screen(1920, 1080), 144, {1079, 942}},
        {"150 % on 1366 x 768 with a task bar of 40 pixels: 100 %", 144, {0, 0, 1366, 728}, 96, {716, 614}},
        {"exactly the work area", 120, Screen(892, 749), 120, {892, 749}},
        {"one pixel too tall for it", 120, Screen(892, 748), 96, {715, 606}},
        {"one pixel too wide for it", 120, Screen(891, 749), 96, {715, 606}},
        {"even 100 % is too large: 100 %", 144, Screen(640, 480), 96, {716, 614}},
        {"a scale between the steps that fits", 110, Screen(1280, 1024), 110, {817, 686}},
        {"one that does not falls to 100 %", 110, Screen(800, 660), 96, {714, 603}},
        {"below 100 % the monitor's own", 72, Screen(400, 300), 72, {535, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowFitFacts facts = Facts(c.monitorDpi, c.workArea);
        const int dpi = ChooseWindowDpi(facts);
        EXPECT_EQ(dpi, c.dpi);
        const WindowSize size = WindowSizeAt(facts, dpi);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
    }
}

// The size at a scale is the frame, the canvas with its margins and the panel
// rescaled from its creation: at the panel's own DPI the panel as created,
// and a panel lower than the canvas counts as high as the canvas.
TEST(WindowSizeAt, FrameCanvasAndPanelFromItsCreation) {
    WindowFitFacts facts = {144, Screen(4000, 4000), 10, 40, 144, 300, 900};
    EXPECT_EQ(WindowSizeAt(facts, 144).width, 10 + 792 + 300);
    EXPECT_EQ(WindowSizeAt(facts, 144).height, 40 + 24 + 900);
    EXPECT_EQ(WindowSizeAt(facts, 96).width, 10 + 528 + 200);
    EXPECT_EQ(WindowSizeAt(facts, 96).height, 40 + 16 + 600);
    facts.panelHeight = 600;
    EXPECT_EQ(WindowSizeAt(facts, 144).height, 40 + 24 + 768);
}

TEST(RescaledLength, RoundsAsMulDiv) {
    EXPECT_EQ(RescaledLength(179, 96, 144), 269);  // 268.5
    EXPECT_EQ(RescaledLength(269, 144, 96), 179);  // 179.33
    EXPECT_EQ(RescaledLength(-12, 96, 144), -18);
    EXPECT_EQ(RescaledLength(-3, 96, 120), -4);  // -3.75
    EXPECT_EQ(RescaledLength(554, 96, 96), 554);
}

// Centred in the given rectangle, then inside the work area; where it does
// not fit, its top left at the work area's, so that the caption is on it.
TEST(PlaceWindow, CentredThenInsideTheWorkAreaWithTheCaptionOnIt) {
    struct Case {
        const char* what;
        WindowSize size;
        PixelRect around;
        PixelRect workArea;
        PixelRect placed;
    };
    const Case cases[] = {
        {"centred as the old formula, halves truncated",
         {713, 599},
         Screen(1280, 1001),
         Screen(1280, 1024),
         {283, 201, 996, 800}},
        {"centred where the window was", {200, 100}, {100, 100, 300, 300}, Screen(1280, 1024), {100, 150, 300, 250}},
        {"pushed back from the right and the bottom",
         {400, 300},
         {1100, 900, 1300, 1000},
         Screen(1280, 1024),
         {880, 724, 1280, 1024}},
        {"pushed back from the left and the top",
         {400, 300},
         {-500, -400, -100, -100},
         Screen(1280, 1024),
         {0, 0, 400, 300}},
        {"a monitor right of the first with a task bar above",
         {400, 300},
         {1000, 0, 1400, 300},
         {1920, 40, 3840, 1080},
         {1920, 40, 2320, 340}},
        {"too wide and too tall: the top left of the work area",
         {1500, 1200},
         Screen(1366, 768),
         {0, 30, 1366, 768},
         {0, 30, 1500, 1230}},
        {"too tall only: left centred, top at the work area's",
         {700, 900},
         Screen(1366, 768),
         Screen(1366, 768),
         {333, 0, 1033, 900}},
        {"a monitor left of the primary",
         {400, 300},
         {-1000, 100, -600, 400},
         {-1280, 0, 0, 1024},
         {-1000, 100, -600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect placed = PlaceWindow(c.size, c.around, c.workArea);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

}  // namespace
