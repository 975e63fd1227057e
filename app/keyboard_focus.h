// The keyboard focus moved by F6 and Tab: F6 between the panel (or the main
// window) and the canvas, Tab through the panel's tab stops and then the
// canvas, round and round.
#pragma once

#include <windows.h>

// The focus given back, as dialogs give it back: the control that had it when
// the window lost the activation, or when a menu or a dialog of the window
// opened, gets it again when the window is activated or the menu or dialog
// has closed. Before the window was first active, or when that control is
// gone, the first tab stop.
void KeepFocus(HWND mainWindow);
// False when there is nothing to give the focus to (the default handling then
// gives it to the main window).
bool GiveFocusBack(HWND mainWindow);

// Keeps the focus while it lives and gives it back as it ends: around a
// dialog or a menu that the program itself opens.
class FocusKept {
public:
    explicit FocusKept(HWND mainWindow);
    ~FocusKept();
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;

private:
    HWND mainWindow_;
    HWND focus_;
};

// Acts on the command of a focus key sent to the main window; false for any
// other command.
bool OnFocusCommand(HWND mainWindow, WORD command);
