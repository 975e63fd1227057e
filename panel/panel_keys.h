// The keys on the panel's controls beyond each control's own handling, and
// where the focus goes after a command: a command that came from a key leaves
// the focus on its control, a click gives it to the main window.
#pragma once

#include <windows.h>

// Handles a key message of a control of the panel, or the control's loss of
// the focus, through the control's own procedure `previous`: Enter clicks a
// button as Space does, Alt+F4 closes the window from any control (the
// granularity box would keep it to itself), and the arrows move along a
// radio group.
// False for any other message, which the caller hands on.
bool OnPanelControlKey(HWND control, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous, LRESULT* result);

// True while a control of the panel handles a key: a button's command then
// leaves the focus on the button.
bool CommandFromKeyboard();

// True while a control of the panel loses the focus (F6 or Tab with the
// granularity list open, say): what it sends then leaves the focus where it goes.
bool FocusLeavingControl();
