// The panel's controls as an accessibility client reads them: each answers
// WM_GETOBJECT itself with the system's standard object under a Japanese
// name that says what it is. The same stand-in procedure gives the radio
// buttons the arrow keys.
#pragma once

#include <windows.h>

// Puts the panel's own window procedure in front of every control's: each
// control answers WM_GETOBJECT with its name, and the radio buttons take the
// arrow keys (panel/radio_keys.h).
void StandInFrontOfControls(HWND dialog);

// Tells listening clients that the hex text and the swatch of `slot` have
// a new name, their colour having changed.
void AnnounceSlotColour(int slot);
