// Where a control lies in its parent window.
#pragma once

#include <windows.h>

// The control's window rectangle in the parent's client coordinates.
inline RECT RectInParent(HWND control, HWND parent) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
