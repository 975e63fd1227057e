// Turning and mirroring the cube with the mouse, without any window-system
// calls: which move the pointer selects, with the cursor it shows and the
// names of the canvas's cursors, and how a move permutes the orientation.
#pragma once

#include <cstdint>

#include "common/viewer_model.h"

// The cursor shown for a pointer zone; every value but StandardArrow names a
// cursor resource of the program.
enum class DirectionCursor { StandardArrow, LU, ZD, RU, ZU, RD, LD, ZZ };

// "DIR_LU" ... "DIR_ZZ"; nullptr for the system's standard arrow.
const wchar_t* DirectionCursorName(DirectionCursor cursor);

// "DIR_SET", the cross-hair of the pick modes.
const wchar_t* CrossHairCursorName();

struct DirectionZone {
    int8_t code;  // noDirection, 0 mirror, +-1, +-2, +-3 quarter turns
    DirectionCursor cursor;
};

// The borders of the direction zones, in radians: 0, pi/3, -pi/3, 2pi/3,
// -2pi/3, the angles of the directions (0, 1), (root3, 1), (-root3, 1),
// (root3, -1) and (-root3, -1) given as (right, up).
extern const double sectorAngles[5];

// The move selected by the pointer at client coordinates (x, y), judged by its
// offset from model.cubeCenter and its angle against sectorAngles.
DirectionZone ZoneOfPointer(int x, int y, const ViewerModel& model);

// Permutes orientation by the move named by code; a code outside -3..+3 is no
// move. The eight bytes are moved as they are, without validation.
void RotateOrientation(int8_t orientation[8], int code);
