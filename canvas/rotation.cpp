#include "canvas/rotation.h"

#include <cmath>

#include "common/cursor_names.h"

// Every cursor resource of the canvas: the cursor of each direction, in the
// order of DirectionCursor (the standard arrow is the system's own), then the
// cross-hair.
constexpr const wchar_t* cursorNames[] = {
    nullptr,
    CURSOR_NAME_TEXT(CURSOR_NAME_LU),
    CURSOR_NAME_TEXT(CURSOR_NAME_ZD),
    CURSOR_NAME_TEXT(CURSOR_NAME_RU),
    CURSOR_NAME_TEXT(CURSOR_NAME_ZU),
    CURSOR_NAME_TEXT(CURSOR_NAME_RD),
    CURSOR_NAME_TEXT(CURSOR_NAME_LD),
    CURSOR_NAME_TEXT(CURSOR_NAME_ZZ),
    CURSOR_NAME_TEXT(CURSOR_NAME_SET),
};
constexpr int crossHairIndex = int(DirectionCursor::ZZ) + 1;
static_assert(sizeof cursorNames / sizeof cursorNames[0] == crossHairIndex + 1,
              "one name for every direction cursor and the cross-hair");

const wchar_t* DirectionCursorName(DirectionCursor cursor) {
    return cursorNames[int(cursor)];
}

const wchar_t* CrossHairCursorName() {
    return cursorNames[crossHairIndex];
}

const double sectorAngles[5] = {
    std::atan2(0.0, 1.0),    std::atan2(root3, 1.0),   std::atan2(-root3, 1.0),
    std::atan2(root3, -1.0), std::atan2(-root3, -1.0),
};

DirectionZone ZoneOfPointer(int x, int y, const ViewerModel& model) {
    const int dx = x - model.cubeCenter.x;
    const int dy = model.cubeCenter.y - y;  // upward positive
    const int r2 = dx * dx + dy * dy;
    // Angle from straight up, clockwise on screen positive: (-pi, pi].
    const double theta = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    const double* sector = sectorAngles;  // 0, +60, -60, +120, -120 degrees
    const double fdx = static_cast<double>(dx);
    const ScaledGeometry& g = model.scaled;
    const double rise = static_cast<double>(dy + g.cubeRadius);

    // Outside the disc through the hexagon's vertices nothing is selected;
    // inside the mirror zone the cube is mirrored.
    if (r2 > g.cubeRadius * g.cubeRadius) return {noDirection, DirectionCursor::StandardArrow};
    if (r2 < g.mirrorZoneRadius * g.mirrorZoneRadius) return {0, DirectionCursor::ZZ};
    // Above the line through the upper-left and upper-right vertices.
    if (dy > g.hexagonHalfHeight && dx <= 0) return {-1, DirectionCursor::RD};
    if (dy > g.hexagonHalfHeight && dx >= 1) return {+2, DirectionCursor::LD};
    // Beyond the line through the bottom and upper-left vertices.
    if (-root3 * fdx > rise) {
        if (theta < sector[4]) return {-2, DirectionCursor::ZU};
        return {+3, DirectionCursor::RD};
    }
    // Beyond the line through the bottom and upper-right vertices.
    if (root3 * fdx > rise) {
        if (theta > sector[3]) return {+1, DirectionCursor::ZU};
        return {-3, DirectionCursor::LD};
    }
    // The inner triangle, split by the rays toward the six outer vertices.
    if (theta > sector[3]) return {+3, DirectionCursor::RU};
    if (theta > sector[1]) return {-1, DirectionCursor::ZD};
    if (theta > sector[0]) return {+1, DirectionCursor::LU};
    if (theta < sector[4]) return {-3, DirectionCursor::LU};
    if (theta < sector[2]) return {+2, DirectionCursor::ZD};
    return {-2, DirectionCursor::RU};
}

void RotateOrientation(int8_t orientation[8], int code) {
    if (code < -3 || code > 3) return;
    // For each code, the old slot that each new slot takes its value from.
    static const int8_t sourceSlot[7][8] = {
        {3, 0, 6, 4, 1, 2, 7, 5},  // -3
        {2, 5, 6, 0, 1, 7, 3, 4},  // -2
        {1, 5, 0, 4, 7, 2, 3, 6},  // -1
        {2, 5, 0, 6, 7, 1, 3, 4},  //  0 mirror
        {2, 0, 5, 6, 3, 1, 7, 4},  // +1
        {3, 4, 0, 6, 7, 1, 2, 5},  // +2
        {1, 4, 5, 0, 3, 7, 2, 6},  // +3
    };
    const int8_t* from = sourceSlot[code + 3];
    int8_t old[8];
    for (int s = 0; s < 8; ++s) old[s] = orientation[s];
    for (int s = 0; s < 8; ++s) orientation[s] = old[from[s]];
}
