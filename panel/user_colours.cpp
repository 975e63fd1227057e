/*
 * Carries a colour change to the slots, the history and the recent colours. A new choice is laid
 * over a snapshot of the slots, recorded and then shown; undo and redo hand a snapshot to the
 * history, which alters it and marks the slots to show. Either way ends in a single announcement.
 */
#include "panel/user_colours.h"

#include "common/colour_history.h"
#include "common/recent_colours.h"
#include "common/slot_announcement.h"
#include "common/viewer_state.h"
#include "panel/control_panel.h"

namespace {

SlotColours SlotsNow() {
    SlotColours now;
    for (int slot = 0; slot < pickSlotCount; ++slot) now.slots[slot] = viewer.pickedColors[slot];
    return now;
}

// Shows every slot of `colours` that `changed` names.
void Show(const SlotColours& colours, const bool changed[pickSlotCount]) {
    // One bit for each slot: slots 0 and 1 together give 1 | 2 = 3.
    unsigned shown = 0;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (!changed[slot]) continue;
        SetPickedColour(slot, colours.slots[slot]);
        shown |= 1u << slot;
    }
    AnnounceSlotColours(shown);
}

}  // namespace

bool ApplyUserColours(const SlotColourChoice& colours) {
    const SlotColours before = SlotsNow();
    // Starts as a copy, so that a slot without an entry keeps its colour in the recorded step.
    SlotColours after = before;
    bool any = false;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (!colours[slot]) continue;
        after.slots[slot] = *colours[slot];
        // A colour enters the list as it enters a slot.
        if (!SameRgb(before.slots[slot], after.slots[slot])) AddRecentColour(viewer.recentColours, after.slots[slot]);
        any = true;
    }
    if (!any) return false;
    viewer.colourHistory.Record(before, after);
    unsigned set = 0;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (!colours[slot]) continue;
        SetPickedColour(slot, *colours[slot]);
        set |= 1u << slot;
    }
    // One announcement for the whole change, however many slots it sets.
    AnnounceSlotColours(set);
    return true;
}

// The slot must lie in 0 to pickSlotCount - 1, as the array index is not checked.
void ApplyUserColour(int slot, Rgb colour) {
    SlotColourChoice colours;
    colours[static_cast<size_t>(slot)] = colour;
    ApplyUserColours(colours);
}

bool UndoColourChange() {
    SlotColours colours = SlotsNow();
    // Left unset here: Undo has to fill every entry before it returns true, since Show reads them
    // all.
    bool changed[pickSlotCount];
    if (!viewer.colourHistory.Undo(colours, changed)) return false;
    Show(colours, changed);
    return true;
}

bool RedoColourChange() {
    SlotColours colours = SlotsNow();
    bool changed[pickSlotCount];
    if (!viewer.colourHistory.Redo(colours, changed)) return false;
    Show(colours, changed);
    return true;
}

bool CanUndoColourChange() {
    return viewer.colourHistory.CanUndo();
}

bool CanRedoColourChange() {
    return viewer.colourHistory.CanRedo();
}
