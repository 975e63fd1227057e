// What a key does on the canvas, without any window-system call: the keys of
// the pick modes, which move the keyboard dot and pick at it, and the turn
// keys of rotate mode.
#pragma once

#include <cstdint>
#include <string>

#include "canvas/keyboard_dots.h"
#include "common/ui_language.h"

enum class CanvasKey { Left, Right, Up, Down, PageUp, PageDown, Home, Enter, Space, Other };

struct CanvasKeyAction {
    enum Kind {
        None,
        MoveDot,     // `steps` neighbouring dots on in `arrow`'s direction
        CentreDot,   // back to the dot at the centre vertex
        Pick,        // a left click at the keyboard dot
        NextTarget,  // the pick target moves on, as a right click moves it
        Turn,        // the move of directionCode `code`
    } kind;
    Arrow arrow;
    int8_t code;
    int steps = 1;
};

// How many dots Ctrl+arrow moves the keyboard dot.
inline constexpr int bigDotStep = 10;

// The quarter turn of each turn key, so that the picture moves the way the
// key points: the arrows left and right turn the front sideways, the arrows
// up and down and the page keys tip it up or down, the page keys, at the
// right of the keyboard's block of arrows, leaning right and the arrows
// leaning left, as the six direction cursors of the turns show them.
int8_t TurnCodeOfKey(CanvasKey key);

// The action of `key` in interactionMode; shift reverses a turn, control
// makes an arrow of the pick modes move bigDotStep dots.
CanvasKeyAction CanvasKeyActionOf(CanvasKey key, bool shift, int interactionMode, bool control = false);

// The canvas's keys as an accessibility client describes them, from the same
// table that gives each key its action.
std::wstring CanvasAccessibleDescription(UiLanguage language = UiLanguage::japanese);

// The window system's UI state as the canvas follows it: WM_UPDATEUISTATE
// carries an action (set, clear or initialise) and the flags it acts on, of
// which the canvas looks at the one that hides focus cues.
inline constexpr int uiStateSet = 1;         // UIS_SET
inline constexpr int uiStateClear = 2;       // UIS_CLEAR
inline constexpr int uiStateInitialize = 3;  // UIS_INITIALIZE
inline constexpr int uiHideFocusFlag = 1;    // UISF_HIDEFOCUS

// Whether focus cues are hidden after an update, from whether they were; an
// initialisation hides them unless the keyboard was the last thing used.
bool FocusCuesHiddenAfter(bool hidden, int action, int flags, bool keyboardLastUsed);
