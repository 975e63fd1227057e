// What an accessibility client reads of a window's client area, asked as a
// client asks: AccessibleObjectFromWindow and the object's properties.
#pragma once

#include <windows.h>

#include <string>

struct AccessibleReading {
    bool found = false;
    std::wstring name, value, description;
    long state = 0;
    long role = 0;
};

AccessibleReading ReadAccessible(HWND window);

// "#RRGGBB" at the start of text as a colour, red in the low byte; CLR_INVALID when it is not there.
COLORREF ColourOfValue(const std::wstring& text);

std::string Narrow(const std::wstring& text);
