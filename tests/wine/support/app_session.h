// Runs the program inside the test process: start-up as WinMain does it, the
// message loop pumped by hand, and an orderly close.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The settings file that belongs to this test executable.
std::string SettingsFilePath();
void RemoveSettingsFile();
void WriteSettingsFile(const std::string& text);
// Whole contents, or an empty string when there is no file.
std::string ReadSettingsFile();
// The folder of the settings file (and of the program), with its final "\\".
std::string SettingsFolder();
// Every name in that folder, the test program and its settings file among them.
std::vector<std::string> NamesInSettingsFolder();

// Dispatches every message waiting for this thread, through the program's
// shortcuts as its message loop does. Returns true once WM_QUIT
// has been seen, storing its exit code.
bool PumpMessages(int* exitCode = nullptr);

// Starts the program from the state every process starts with.
void StartProgram();

// Destroys the main window and pumps until the quit message; returns its code,
// or -1 when no quit message came.
int CloseProgram();

// The canvas window (the main window's child of class "CN_ColCanv").
HWND CanvasWindow();

// The main window brought to the front with the keyboard focus, and the
// messages that follow handled.
void FocusMainWindow();

// The work area of the monitor that holds the main window.
RECT WorkArea();

// A pixel of the canvas as the screen shows it, and as the off-screen frame holds it.
COLORREF ScreenPixel(int x, int y);
COLORREF FramePixel(int x, int y);

// Tells which kind of redraw happened after Arm(): marker pixels are put into
// the off-screen frame, one where only a full frame paints (the background)
// and one inside the gradient strip, which every frame repaints.
enum class Redraw { None, StripOnly, Full };
class RedrawProbe {
public:
    void Arm();
    Redraw Result() const;
};

// A test with the program running, started without a settings file.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sends a message to a control of the panel, as the control itself would.
    LRESULT SendToPanel(UINT message, WPARAM wParam, LPARAM lParam);
    void ClickPanelButton(int id);
    // Picks from the canvas of the default view as a user does: the grey of
    // the empty canvas (DC DC DC) into the slot of the pick button `pickButton`
    // (clicked first; 0 keeps the slot picked into now), then the white corner
    // at the cube's centre (FF FF FF) into the background.
    void PickEmptyCanvasThenWhiteCorner(int pickButton);
    bool closed_ = false;
};

std::string HexText(int slot);

// A control of the panel, and whether a button of the panel is checked.
HWND Item(int id);
bool Checked(int id);
