// What an accessibility client reads of a window's client area, and the
// readings' texts as the tests compare them.
#pragma once

#include <windows.h>

#include <string>

#include "support/accessible_reading.h"

// "#RRGGBB" at the start of text as a colour, red in the low byte; CLR_INVALID when it is not there.
COLORREF ColourOfValue(const std::wstring& text);

std::string Narrow(const std::wstring& text);
