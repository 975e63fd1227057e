// The panel's controls as an accessibility client reads them: each answers
// WM_GETOBJECT itself with the system's standard object under a Japanese
// name that says what it is.
#pragma once

#include <windows.h>

// Has every control of the panel answer for itself, and its radio buttons
// take the arrow keys.
void NameControlsForAccessibility(HWND dialog);

// Tells listening clients that the hex text and the swatch of `slot` have
// a new name, their colour having changed.
void AnnounceSlotColour(int slot);
