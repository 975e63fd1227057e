/*
 * Runs the program inside the test process and lets tests drive and observe it. StartProgram
 * resets the shared viewer state and initialises the application; CloseProgram destroys the main
 * window and pumps messages until the quit arrives, so each start needs a close before the next.
 * The fixture wraps this pair and removes the settings file on both sides. The remaining helpers
 * click panel controls, read pixels and detect which parts of the frame were redrawn.
 */
#include "support/app_session.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/shortcuts.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "support/canvas_points.h"
#include "tests/geometry/test_geometry.h"

std::string SettingsFilePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string result = path;
    const size_t dot = result.rfind('.');
    // Only the extension goes: C:\t\shell.exe becomes C:\t\shell.ini, so the file sits beside the
    // test executable and carries its name.
    if (dot != std::string::npos) result.erase(dot);
    return result + ".ini";
}

std::string SettingsFolder() {
    const std::string path = SettingsFilePath();
    // The +1 keeps the trailing backslash, so a name or a pattern can be appended directly.
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::vector<std::string> NamesInSettingsFolder() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((SettingsFolder() + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void RemoveSettingsFile() {
    DeleteFileA(SettingsFilePath().c_str());
}

void WriteSettingsFile(const std::string& text) {
    // Binary mode writes line feeds as given, without turning them into carriage return pairs.
    std::ofstream file(SettingsFilePath(), std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadSettingsFile() {
    std::ifstream file(SettingsFilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool PumpMessages(int* exitCode) {
    static const Shortcuts shortcuts;
    MSG message;
    bool quit = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            if (exitCode) *exitCode = static_cast<int>(message.wParam);
            // The loop goes on after the quit, so that messages still queued do not leak into the
            // next start.
            continue;
        }
        shortcuts.Dispatch(message);
    }
    return quit;
}

void StartProgram() {
    viewer = ViewerState{};
    wchar_t noCommandLine[] = L"";
    InitApplication(GetModuleHandleW(nullptr), noCommandLine, SW_SHOWDEFAULT);
    PumpMessages();
}

int CloseProgram() {
    if (viewer.mainWindow && IsWindow(viewer.mainWindow)) DestroyWindow(viewer.mainWindow);
    int exitCode = -1;
    // Up to 50 rounds with 10 ms between them, about half a second in all; -1 means no quit
    // message came.
    for (int round = 0; round < 50; ++round) {
        if (PumpMessages(&exitCode)) return exitCode;
        Sleep(10);
    }
    return -1;
}

HWND CanvasWindow() {
    return FindWindowExW(viewer.mainWindow, nullptr, canvasClassName, nullptr);
}

void FocusMainWindow() {
    SetForegroundWindow(viewer.mainWindow);
    SetFocus(viewer.mainWindow);
    PumpMessages();
}

RECT WorkArea() {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(viewer.mainWindow, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

COLORREF ScreenPixel(int x, int y) {
    HWND canvas = CanvasWindow();
    HDC dc = GetDC(canvas);
    COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(canvas, dc);
    return pixel;
}

COLORREF FramePixel(int x, int y) {
    // Reads the memory surface, whereas ScreenPixel reads the canvas window itself, so the two can
    // differ.
    return GetPixel(viewer.memoryDC, x, y);
}

void ProgramTest::SetUp() {
    RemoveSettingsFile();
    // A new display has its pointer at the centre of the screen, over the
    // canvas of a window opened there, and the tests run side by side in any
    // order: each starts with the pointer off the program's windows, so that
    // no mouse move from the display changes the cursor or the move selected.
    SetCursorPos(0, 0);
    StartProgram();
    ASSERT_TRUE(IsWindow(viewer.mainWindow));
}

void ProgramTest::TearDown() {
    if (!closed_) EXPECT_EQ(CloseProgram(), 0);
    RemoveSettingsFile();
}

LRESULT ProgramTest::SendToPanel(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(viewer.controlPanel, message, wParam, lParam);
}

void ProgramTest::ClickPanelButton(int id) {
    SendDlgItemMessageA(viewer.controlPanel, id, BM_CLICK, 0, 0);
    PumpMessages();
}

void ProgramTest::PickEmptyCanvasThenWhiteCorner(int pickButton) {
    // A pickButton of 0 skips this click and leaves the current pick as it was.
    if (pickButton != 0) ClickPanelButton(pickButton);
    CanvasPoint(test_geometry::emptyCanvas, baseDpi).Send(WM_LBUTTONDOWN, MK_LBUTTON);
    ClickPanelButton(IDC_PICK_BACKGROUND);
    CanvasPoint(test_geometry::cubeCentre, baseDpi).Send(WM_LBUTTONDOWN, MK_LBUTTON);
    PumpMessages();
}

std::string HexText(int slot) {
    char text[64] = {};
    GetDlgItemTextA(viewer.controlPanel, HexTextId(slot), text, sizeof text);
    return text;
}

HWND Item(int id) {
    return GetDlgItem(viewer.controlPanel, id);
}

bool Checked(int id) {
    // The third state, BST_INDETERMINATE, counts as not checked.
    return SendDlgItemMessageA(viewer.controlPanel, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

namespace {
constexpr COLORREF markerColour = RGB(1, 2, 3);
constexpr int backgroundX = 4, backgroundY = 4;

// The strip's marker pixel at the program's present scale.
PixelPoint StripMarker() {
    return ScalePoint(test_geometry::stripPixel, viewer.scaled.dpi);
}
}  // namespace

// Plants a marker pixel in the background and one in the strip; a repaint covering them replaces
// the colour, which Result then looks for.
void RedrawProbe::Arm() {
    const PixelPoint strip = StripMarker();
    SetPixel(viewer.memoryDC, backgroundX, backgroundY, markerColour);
    SetPixel(viewer.memoryDC, strip.x, strip.y, markerColour);
}

Redraw RedrawProbe::Result() const {
    const PixelPoint strip = StripMarker();
    const bool backgroundRepainted = FramePixel(backgroundX, backgroundY) != markerColour;
    const bool stripRepainted = FramePixel(strip.x, strip.y) != markerColour;
    // The background decides first: if both markers are gone the redraw was full, and the strip
    // alone counts only while the background marker stands.
    if (backgroundRepainted) return Redraw::Full;
    if (stripRepainted) return Redraw::StripOnly;
    return Redraw::None;
}
