// What the canvas keeps for itself beside the viewer's record, all in one
// place: its window, its pointer cursors and its keyboard dot.
#pragma once

#include <windows.h>

#include "canvas/canvas_keyboard.h"
#include "canvas/pointer_cursors.h"

struct CanvasRoom {
    // The canvas, stored as it is created and forgotten as it is destroyed;
    // whoever needs the canvas's window takes it from here.
    HWND window = nullptr;
    // Loaded when the canvas is created and at each change of scale, released
    // when it is destroyed.
    PointerCursors cursors;
    KeyboardDot keyboard;
};

extern CanvasRoom canvasRoom;
