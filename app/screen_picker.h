// 画面から色を取る, Ctrl+D: a colour taken from anywhere on the screen.
//
// The whole virtual screen is frozen into one bitmap and covered by a topmost
// window of the program's own that shows it (under Wine a click over another
// program's window never reaches this one), with a crosshair and a magnifier
// beside the pointer. The arrow keys move the pointer by a pixel, Shift+arrow
// by ten; Enter, Space or a left click takes the framed pixel's colour into
// the current pick target (colour 1 in rotate mode); Esc, a right click, the
// loss of the focus or a change of the displays ends it with nothing changed.
// Either way the main window has the keyboard focus again, on the control
// that had it before.
#pragma once

#include <windows.h>

// The window class of the picker's window.
inline constexpr wchar_t screenPickerClassName[] = L"CN_ScreenPick";

// The picker's accessible name.
inline constexpr wchar_t screenPickerName[] = L"\u753b\u9762\u304b\u3089\u8272\u3092\u53d6\u308b";

// The command: starts the picker a moment later, once the window menu that
// may have asked for it has closed and the screen under it has been drawn
// again. Does nothing while the picker is up or about to start.
void TakeColourFromScreen();

// The picker's window while it is up, else null.
HWND ScreenPickerWindow();

// Ends the picker with nothing changed, its window and bitmaps gone; for the
// main window's end and the session's.
void EndScreenPicker();
