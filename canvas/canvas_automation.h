// The canvas as UI Automation clients (Narrator) read it: a root element for
// the canvas with the keyboard dot as its child, their events, and the
// announcement of a slot's new colour. uiautomationcore comes from the system
// folder; every function of it that the system lacks is left out.
#pragma once

#include <windows.h>

// The answer to the canvas's WM_GETOBJECT for UiaRootObjectId: the canvas's
// own provider; 0 for any other object, while the canvas is being destroyed,
// or where uiautomationcore cannot be loaded, so that the default handling follows.
LRESULT AnswerCanvasAutomation(HWND canvas, WPARAM wParam, LPARAM lParam);

// The canvas was made: providers handed out from now on serve it, and it
// says the slots' new colours (common/slot_announcement.h).
void StartCanvasAutomation(HWND canvas);

// The canvas is being destroyed (its WM_DESTROY): the providers are cut off
// from their clients; one still held answers UIA_E_ELEMENTNOTAVAILABLE.
void StopCanvasAutomation(HWND canvas);

// The keyboard dot moved: the focus follows it and its value changed.
void OnKeyboardDotMoved();

// A new full frame is shown: the mode, and with it the canvas's value and
// the element that holds the focus, may have changed.
void OnCanvasFrameChanged();
