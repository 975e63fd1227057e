// The canvas from the keyboard: the keyboard dot of the pick modes, the turn
// keys of rotate mode and the focus cue drawn over the frame on the canvas.
#pragma once

#include <windows.h>

#include <cstdint>

#include "canvas/keyboard_dots.h"
#include "common/viewer_model.h"

// Has every frame followed by the cue, where it shows. Called once the
// canvas exists.
void StartCanvasKeyboard(HWND canvas);

// The canvas's keys; false for a key that means nothing there.
bool OnCanvasKeyDown(HWND canvas, WPARAM key);

// The canvas took or lost the keyboard focus; it takes it only from the keyboard.
void OnCanvasFocus(HWND canvas, bool gained);

// The window's UI state changed (WM_UPDATEUISTATE's wParam): the cue follows
// whether focus cues show.
void OnCanvasUiStateChanged(HWND canvas, WPARAM update);

// A mouse button went down on the canvas: the cue goes before the click acts
// and stays away until the next key, so that a mouse user never sees it.
void OnCanvasMouseButton(HWND canvas);

// The colour a click at the keyboard dot picks, the dot put on the nearest
// pickable dot of the current frame first.
Rgb KeyboardDotColour();

// A pixel of the current frame as picking reads it, R in the low byte.
uint32_t FramePixelColour(int x, int y);

// The pickable dots of the current frame, the keyboard dot's map (empty in
// rotate mode).
const DotMap& CurrentDotMap();

// The keyboard dot onto `at`, a pickable dot of the current frame: the canvas
// takes the focus, the cue shows and clients hear of the new value.
void PutKeyboardDotOn(HWND canvas, PixelPoint at);
