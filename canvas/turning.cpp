/*
 * Keeps the move under the pointer as a signed code in the shared viewer, which the turns then
 * apply before deriving geometry and redrawing.
 */
#include "canvas/turning.h"

#include "canvas/canvas_room.h"
#include "canvas/rotation.h"
#include "common/viewer_state.h"
#include "render/frame.h"

void SelectDirection(int x, int y) {
    DirectionZone zone = ZoneOfPointer(x, y, viewer);
    viewer.directionCode = zone.code;
    SetCursor(canvasRoom.cursors.Direction(zone.cursor));
}

void RotateOrientation() {
    RotateOrientation(viewer.orientation, viewer.directionCode);
}

void TurnForward() {
    RotateOrientation();
    DeriveGeometry(viewer);
    RenderFrame(FrameRedraw::Full);
}

void TurnReverse() {
    // TurnForward reads the shared code, so 2 becomes -2 for the call.
    viewer.directionCode = static_cast<int8_t>(-viewer.directionCode);
    TurnForward();
    viewer.directionCode = static_cast<int8_t>(-viewer.directionCode);
}
