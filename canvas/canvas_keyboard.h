// The canvas from the keyboard: the keyboard dot of the pick modes, the turn
// keys of rotate mode and the focus cue drawn over the frame on the canvas.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "canvas/keyboard_dots.h"
#include "common/viewer_model.h"

// The keyboard dot and the cue, as the canvas keeps them.
struct KeyboardDot {
    bool keyboardUsed = false;  // a key came, or gave the canvas the focus, and no click since
    bool cueShown = false;
    // Followed from WM_UPDATEUISTATE as well as asked with WM_QUERYUISTATE,
    // for systems that keep no UI state of their own.
    bool focusCuesHidden = false;
    bool placed = false;
    PixelPoint at = {};
    // The picture's scale and centre when `at` was set.
    int dpi = 0;
    PixelPoint centre = {};
    bool mapStale = true;
    DotMap map;
    // Kept from one rebuild of the map to the next.
    PickableDotFinder finder;
    FoundDots foundDots;
};

// Starts a new keyboard dot and has every frame followed by the cue, where it
// shows. Called once the canvas exists.
void StartCanvasKeyboard(HWND canvas);

// The canvas's keys; false for a key that means nothing there.
bool OnCanvasKeyDown(HWND canvas, WPARAM key);

// The canvas took or lost the keyboard focus.
void OnCanvasFocus(HWND canvas, bool gained);

// Gives the canvas the focus from a key (F6, Tab): the cue shows. The focus
// given back after a deactivation or a menu shows it only if a key, not a
// click, was the last thing used on the canvas.
void FocusCanvasFromKeyboard(HWND canvas);

// The window's UI state changed (WM_UPDATEUISTATE's wParam): the cue follows
// whether focus cues show.
void OnCanvasUiStateChanged(HWND canvas, WPARAM update);

// A mouse button went down on the canvas: the cue goes before the click acts
// and stays away until the next key, so that a mouse user never sees it.
void OnCanvasMouseButton(HWND canvas);

// Puts the keyboard dot on the pickable dot of the current frame nearest to
// the canvas pixel `at` (a dot found elsewhere, say), and shows it there
// where the cue shows. False when the frame has no pickable dot.
bool PlaceKeyboardDotAt(PixelPoint at);  // in a pick mode

// The colour a click at the keyboard dot picks, the dot put on the nearest
// pickable dot of the current frame first.
Rgb KeyboardDotColour();

// Where the keyboard dot stands on the canvas, in the canvas's pixels; false
// in rotate mode or while no pickable dot is shown.
bool KeyboardDotPlace(PixelPoint* at);

// The radius of the keyboard dot's outer ring.
int KeyboardCueRadius();

// Picks at the keyboard dot, as Enter does.
void PickAtKeyboardDot(HWND canvas);

// The pickable dots of the current frame, the keyboard dot's map (empty in
// rotate mode).
const DotMap& CurrentDotMap();

// The keyboard dot onto `at`, a pickable dot of the current frame: the canvas
// takes the focus, the cue shows and clients hear of the new value.
void PutKeyboardDotOn(HWND canvas, PixelPoint at);
