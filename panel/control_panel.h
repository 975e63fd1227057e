// The control panel: placement beside the canvas and the behaviour of its controls.
#pragma once

#include <windows.h>

#include <cstdint>

// Control identifiers of the panel template.
namespace PanelId {
inline constexpr int granularityBox = 100;
inline constexpr int swatchFrameTop = 101;
inline constexpr int swatchFrameBottom = 104;
inline constexpr int colourSwatchBase = 104;  // + slot 1..3
inline constexpr int pickTargetBase = 110;    // + slot 0..3
inline constexpr int hexTextBase = 120;       // + slot 0..3
inline constexpr int rotateButton = 130;
inline constexpr int cutModeBase = 140;       // + cutMode 1..3
inline constexpr int levelText = 150;
inline constexpr int levelSpin = 151;
inline constexpr int clearButton = 152;
inline constexpr int brightnessBox = 160;
inline constexpr int cutSlider = 161;
}  // namespace PanelId

INT_PTR CALLBACK ControlPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves the panel beside the canvas and sizes and centres the main window around both.
void PlaceControlPanel(HWND dialog);

// Sets cutPosition half a band into the band of the level and moves the slider there.
void SetCutFromLevel(int32_t level);

// Sets the level spin's range and position and the level text from cutPosition.
void SyncLevelControls();
