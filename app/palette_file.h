// Saving the picked colours and the gradient strip's bands as a palette file,
// through the standard Save As dialog.
#pragma once

#include <windows.h>

// Asks where and in which format, then writes the file. A cancelled dialog
// writes nothing.
void SavePalette();
