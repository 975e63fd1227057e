// The arrow keys on a radio button of the panel, as a dialog's keyboard
// interface has them: the next or previous button of its group is selected,
// as a click on it selects it, and keeps the keyboard focus.
#pragma once

#include <windows.h>

// True when `key` moved the selection on from `button`.
bool MoveAlongRadioGroup(HWND button, WPARAM key);
