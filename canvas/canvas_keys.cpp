/*
 * Turns a key, the shift state and the interaction mode into an action, and a UI-state update into
 * whether focus cues are hidden, from the arguments alone and without keeping state. Rotate mode
 * looks the key up in a table of turn codes; the pick modes try the arrows first, then Home, Enter
 * and Space. In the returned action `arrow` has a meaning only for MoveDot and `code` only for
 * Turn; elsewhere they hold fillers.
 */
#include "canvas/canvas_keys.h"

namespace {

struct TurnKey {
    CanvasKey key;
    int8_t code;
};

// +3 carries the centre vertex right, -3 left; +1 up and to the left, -2 up
// and to the right; +2 down and to the left, -1 down and to the right.
constexpr TurnKey turnKeys[] = {
    {CanvasKey::Right, +3},  {CanvasKey::Left, -3}, {CanvasKey::Up, +1},
    {CanvasKey::PageUp, -2}, {CanvasKey::Down, +2}, {CanvasKey::PageDown, -1},
};

// Writes *arrow only when it returns true.
bool IsArrow(CanvasKey key, Arrow* arrow) {
    switch (key) {
        case CanvasKey::Left:
            *arrow = Arrow::Left;
            return true;
        case CanvasKey::Right:
            *arrow = Arrow::Right;
            return true;
        case CanvasKey::Up:
            *arrow = Arrow::Up;
            return true;
        case CanvasKey::Down:
            *arrow = Arrow::Down;
            return true;
        default:
            return false;
    }
}

}  // namespace

int8_t TurnCodeOfKey(CanvasKey key) {
    for (const TurnKey& turn : turnKeys) {
        if (turn.key == key) return turn.code;
    }
    return noDirection;
}

CanvasKeyAction CanvasKeyActionOf(CanvasKey key, bool shift, int interactionMode) {
    const CanvasKeyAction none = {CanvasKeyAction::None, Arrow::Left, noDirection};
    if (interactionMode == rotateMode) {
        // Space has no entry in turnKeys, so it must be handled before the lookup; shift makes no
        // difference to code 0.
        if (key == CanvasKey::Space) return {CanvasKeyAction::Turn, Arrow::Left, 0};
        const int8_t code = TurnCodeOfKey(key);
        if (code == noDirection) return none;
        // Opposite turns have opposite codes: Shift+Right gives -3, the code of Left, and Shift+Up
        // gives -1, the code of PageDown.
        return {CanvasKeyAction::Turn, Arrow::Left, static_cast<int8_t>(shift ? -code : code)};
    }
    if (!IsPickMode(interactionMode)) return none;
    Arrow arrow = Arrow::Left;
    if (IsArrow(key, &arrow)) return {CanvasKeyAction::MoveDot, arrow, noDirection};
    switch (key) {
        case CanvasKey::Home:
            return {CanvasKeyAction::CentreDot, Arrow::Left, noDirection};
        case CanvasKey::Enter:
            return {shift ? CanvasKeyAction::NextTarget : CanvasKeyAction::Pick, Arrow::Left, noDirection};
        case CanvasKey::Space:
            return {CanvasKeyAction::Pick, Arrow::Left, noDirection};
        default:
            return none;
    }
}

bool FocusCuesHiddenAfter(bool hidden, int action, int flags, bool keyboardLastUsed) {
    // An update can concern other flags alone; it then leaves the cues as they were.
    if ((flags & uiHideFocusFlag) == 0) return hidden;
    switch (action) {
        case uiStateSet:
            return true;
        case uiStateClear:
            return false;
        case uiStateInitialize:
            return !keyboardLastUsed;
        default:
            return hidden;
    }
}
