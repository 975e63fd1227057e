/*
 * Moves the keyboard dot to the place in the cube that stands for the current pick target's
 * colour. It first makes sure that a pick target is active, then searches the lattice, applies a
 * new cut level if the search asks for one, and looks up the dot in the map that results.
 */
#include "app/find_in_cube.h"

#include <windows.h>

#include "app/application.h"
#include "canvas/canvas_keyboard.h"
#include "canvas/cube_search.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"
#include "render/frame.h"

namespace {

// Colour 1 chosen on the panel, as its button does when clicked.
void LeaveRotateMode() {
    HWND panel = viewer.controlPanel;
    // BM_SETCHECK changes only the look of a button and sends no notification, so the click has to
    // be sent as WM_COMMAND afterwards.
    SendDlgItemMessageW(panel, IDC_ROTATE_BUTTON, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageW(panel, PickTargetButtonId(firstColourSlot), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(PickTargetButtonId(firstColourSlot), BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, PickTargetButtonId(firstColourSlot))));
}

}  // namespace

void FindInCube() {
    HWND canvas = FindWindowExW(viewer.mainWindow, nullptr, canvasClassName, nullptr);
    if (!canvas || !viewer.controlPanel) return;
    if (viewer.interactionMode == rotateMode) LeaveRotateMode();
    // The mode serves as the index into pickedColors below, so it must be a slot by now.
    if (!IsPickMode(viewer.interactionMode)) return;
    const Rgb colour = viewer.pickedColors[viewer.interactionMode];
    const DotMap& before = CurrentDotMap();
    const CubeSearch search = SearchCube(
        viewer, colour, [&](LatticePoint p) { return DotOfPointPickable(viewer, before, p, FrameColourAt); });
    if (search.cutChanges) {
        // As a level set with the spin: the slider, the spin and the text follow.
        SetCutFromLevel(search.level);
        SyncLevelControls();
        RenderFrame(FrameRedraw::Full);
    }
    // Fetched again after the redraw, because a changed cut can change the dots that the point is
    // matched against.
    const DotMap& after = CurrentDotMap();
    const int dot = DotStandingFor(viewer, after, search.point, FrameColourAt);
    if (dot < 0) {
        MessageBeep(MB_OK);
        return;
    }
    PutKeyboardDotOn(canvas, after.Dots()[static_cast<size_t>(dot)]);
}
