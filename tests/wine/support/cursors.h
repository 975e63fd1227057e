// Which picture a cursor shows, told by its image rather than its handle: the
// program loads its cursors at the size of its DPI, as handles of its own.
#pragma once

#include <windows.h>

#include <string>

// The program's cursor resources.
extern const char* const programCursorNames[8];

// The name of the program's cursor resource whose image at the cursor's own
// size has the same hot spot and the same pixels, "arrow" for the system's
// standard arrow, "" for any other cursor.
std::string CursorPicture(HCURSOR cursor);

// The width of the cursor's image in pixels, 0 when it has none.
int CursorWidth(HCURSOR cursor);
