// The program's keyboard shortcuts: an accelerator table translated in the
// message loop for the main window, so that a shortcut works whichever of the
// program's windows has the keyboard focus. The keys are the command table's.
#pragma once

#include <windows.h>

#include "common/owned.h"

class Shortcuts {
public:
    Shortcuts();

    // Handles one message taken from the queue: a shortcut key becomes the
    // main window's command; every other message is translated and dispatched.
    void Dispatch(MSG& message) const;

private:
    OwnedAcceleratorTable table_;
};
