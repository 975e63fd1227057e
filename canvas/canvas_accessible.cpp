/*
 * Answers the canvas's WM_GETOBJECT by giving AnswerClientObject functions that work out the texts
 * and the focus state from the viewer and the keyboard dot when they are called.
 */
#include "canvas/canvas_accessible.h"

#include <oleacc.h>

#include "canvas/canvas_keyboard.h"
#include "canvas/canvas_keys.h"
#include "common/accessible_proxy.h"
#include "common/accessible_texts.h"
#include "common/viewer_state.h"

LRESULT AnswerCanvasObject(HWND canvas, WPARAM wParam, LPARAM lParam) {
    AccessibleOverrides overrides;
    overrides.name = [] { return CanvasAccessibleName(viewer.language); };
    overrides.value = [] {
        return CanvasAccessibleValue(viewer.interactionMode, KeyboardDotColour(), viewer.language);
    };
    overrides.description = [] { return CanvasAccessibleDescription(viewer.language); };
    // The focused bit is in exactly one of the two masks, added or removed, so it follows GetFocus
    // either way.
    overrides.addedState = [canvas] {
        return static_cast<long>(STATE_SYSTEM_FOCUSABLE | (GetFocus() == canvas ? STATE_SYSTEM_FOCUSED : 0));
    };
    overrides.removedState = [canvas] { return static_cast<long>(GetFocus() == canvas ? 0 : STATE_SYSTEM_FOCUSED); };
    return AnswerClientObject(canvas, wParam, lParam, overrides);
}
