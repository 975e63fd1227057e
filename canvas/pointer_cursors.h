// The canvas's own pointer cursors: the seven direction cursors of rotate mode
// and the cross-hair of the pick modes, loaded from the program's resources at
// the size the system asks for at the canvas's DPI. The set owns them; loading
// it again, for another DPI, replaces them.
#pragma once

#include <windows.h>

#include "canvas/rotation.h"
#include "common/owned.h"

class PointerCursors {
public:
    // Loads all eight at the cursor size of `dpi`, destroying those held before.
    void Load(HINSTANCE instance, int dpi);
    // Destroys them all.
    void Release();

    // The cursor of a pointer zone; the system's standard arrow for StandardArrow.
    HCURSOR Direction(DirectionCursor cursor) const;
    // "DIR_SET", the cross-hair.
    HCURSOR CrossHair() const;

private:
    static constexpr int directionCount = int(DirectionCursor::ZZ) + 1;
    OwnedCursor directions_[directionCount];
    OwnedCursor crossHair_;
};
