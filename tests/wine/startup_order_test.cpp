// What start-up and shutdown rest on, seen from the settings calls themselves:
// this executable links its own LoadSettings and SaveSettings in place of the
// settings file, and each records the program's state at the moment it runs.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/application.h"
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

namespace {

// The class whose windows the CBT hook refuses to make, or null.
const wchar_t* refusedClass = nullptr;

LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && refusedClass) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
        if (lstrcmpiW(name, refusedClass) == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A main window of this process; the tests beside this one, sharing the
// display, have main windows of their own.
HWND OwnMainWindow() {
    for (HWND w = FindWindowW(L"CN_Tintbox", nullptr); w; w = FindWindowExW(nullptr, w, L"CN_Tintbox", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId()) return w;
    }
    return nullptr;
}

LRESULT CALLBACK TakenClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Each thing start-up makes may fail; start-up then says so, leaves no window,
// writes no settings, and the next start works as the first.
TEST(StartupOrder, AStartThatCannotMakeItsWindowsReportsFailureAndLeavesNothing) {
    struct Case {
        const char* what;
        const wchar_t* refused;  // the class whose window is not made
        const wchar_t* taken;    // a class registered by someone else first
    };
    const Case cases[] = {
        {"the main window's class taken", nullptr, L"CN_Tintbox"},
        {"the canvas's class taken", nullptr, L"CN_ColCanv"},
        {"the main window refused", L"CN_Tintbox", nullptr},
        {"the panel refused", L"#32770", nullptr},
        {"the canvas refused", L"CN_ColCanv", nullptr},
    };
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.taken) {
            // The program's own class, which its last window outlived.
            UnregisterClassW(c.taken, instance);
            WNDCLASSW taken = {};
            taken.lpfnWndProc = TakenClassProc;
            taken.hInstance = instance;
            taken.lpszClassName = c.taken;
            ASSERT_TRUE(RegisterClassW(&taken));
        }
        refusedClass = c.refused;
        const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
        ASSERT_TRUE(hook);

        viewer = ViewerState{};
        atSave = StateAtSave{};
        wchar_t noCommandLine[] = L"";
        EXPECT_NE(InitApplication(instance, noCommandLine, SW_SHOWDEFAULT), 0);
        UnhookWindowsHookEx(hook);
        refusedClass = nullptr;
        PumpMessages();

        EXPECT_EQ(OwnMainWindow(), nullptr) << "a main window was left";
        EXPECT_EQ(viewer.mainWindow, nullptr);
        EXPECT_FALSE(atSave.called) << "a start that failed wrote the settings";
        for (const OwnedBrush& brush : viewer.pickedBrushes) EXPECT_FALSE(brush.IsSet());
        EXPECT_EQ(viewer.clearBrush, nullptr);
        EXPECT_EQ(viewer.memoryDC, nullptr);
        if (c.taken) {
            WNDCLASSW still = {};
            EXPECT_TRUE(GetClassInfoW(instance, c.taken, &still)) << "the class taken by another was unregistered";
            EXPECT_EQ(still.lpfnWndProc, TakenClassProc);
            UnregisterClassW(c.taken, instance);
        }

        // Nothing of the failed start stands in the way of the next one.
        StartProgram();
        EXPECT_TRUE(IsWindow(viewer.mainWindow));
        EXPECT_EQ(CloseProgram(), 0);
    }
}
