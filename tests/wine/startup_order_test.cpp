// What start-up and shutdown rest on, seen from the settings calls themselves:
// this executable links its own LoadSettings and SaveSettings in place of the
// settings file, and each records the program's state at the moment it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/viewer_state.h"
#include "panel/panel_room.h"
#include "render/plot.h"
#include "settings/settings_file.h"
#include "support/app_session.h"

namespace {

struct StateAtLoad {
    bool called = false;
    HINSTANCE appInstance = nullptr;
    int8_t orientation[8] = {};
    Rgb pickedColors[4] = {};
    HBRUSH firstBrush = nullptr;
    HWND mainWindow = nullptr;
};

struct StateAtSave {
    bool called = false;
    bool brushesAlive = false;
    bool clearBrushAlive = false;
    bool fontAlive = false;
    bool frameStillSelected = false;
    int16_t granularity = 0;
};

StateAtLoad atLoad;
StateAtSave atSave;
HBITMAP frameBitmapSeen = nullptr;

bool IsBrush(HBRUSH brush) {
    return brush && GetObjectType(brush) == OBJ_BRUSH;
}

}  // namespace

// The file read: record what start-up has set, then change settings so the
// steps after it can be seen to use them.
void LoadSettings() {
    atLoad.called = true;
    atLoad.appInstance = viewer.appInstance;
    for (int s = 0; s < 8; ++s) atLoad.orientation[s] = viewer.orientation[s];
    for (int i = 0; i < 4; ++i) atLoad.pickedColors[i] = viewer.pickedColors[i];
    atLoad.firstBrush = viewer.pickedBrushes[0].get();
    atLoad.mainWindow = viewer.mainWindow;

    viewer.granularity = 16;
    const int8_t turned[8] = {1, 4, 5, 0, 3, 7, 2, 6};
    for (int s = 0; s < 8; ++s) viewer.orientation[s] = turned[s];
    viewer.pickedColors[2] = {12, 34, 56};
}

void SaveSettings() {
    atSave.called = true;
    atSave.brushesAlive = true;
    for (const OwnedBrush& brush : viewer.pickedBrushes)
        atSave.brushesAlive = atSave.brushesAlive && IsBrush(brush.get());
    atSave.clearBrushAlive = IsBrush(viewer.clearBrush);
    atSave.fontAlive = panelRoom.fonts.HexText() && GetObjectType(panelRoom.fonts.HexText()) == OBJ_FONT;
    atSave.frameStillSelected =
        viewer.memoryDC && frameBitmapSeen && GetCurrentObject(viewer.memoryDC, OBJ_BITMAP) == frameBitmapSeen;
    atSave.granularity = viewer.granularity;
}

TEST(StartupOrder, SettingsAreReadAfterTheDefaultsAndBeforeAnythingDerivedFromThem) {
    StartProgram();
    ASSERT_TRUE(atLoad.called);
    EXPECT_EQ(atLoad.appInstance, GetModuleHandleA(nullptr));
    for (int s = 0; s < 8; ++s) EXPECT_EQ(atLoad.orientation[s], s);
    EXPECT_EQ(atLoad.pickedColors[3].r, 90);
    EXPECT_EQ(atLoad.firstBrush, nullptr) << "brushes must be made from the colours as read";
    EXPECT_EQ(atLoad.mainWindow, nullptr) << "windows must come after the settings";

    // What was read shapes what was derived, the brushes and the panel.
    EXPECT_EQ(viewer.cellStep, 12.0);
    EXPECT_EQ(viewer.dotRadius, 8);
    EXPECT_DOUBLE_EQ(viewer.axisVectors[0][2], -17.0);  // axis a runs from cyan to green
    LOGBRUSH brush = {};
    GetObjectA(viewer.pickedBrushes[2].get(), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(12, 34, 56));
    EXPECT_EQ(HexText(2), "0C 22 38");

    frameBitmapSeen = static_cast<HBITMAP>(GetCurrentObject(viewer.memoryDC, OBJ_BITMAP));
    viewer.granularity = 32;  // a change made while running is what gets saved
    EXPECT_EQ(CloseProgram(), 0);

    ASSERT_TRUE(atSave.called);
    EXPECT_TRUE(atSave.brushesAlive);
    EXPECT_TRUE(atSave.clearBrushAlive);
    EXPECT_TRUE(atSave.fontAlive);
    EXPECT_TRUE(atSave.frameStillSelected) << "the settings must be written before the surface is released";
    EXPECT_EQ(atSave.granularity, 32);
}
