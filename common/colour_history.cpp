/*
 * Keeps steps in one vector with a count of those undone at its end, so undo and redo only move
 * that count and copy colours. Recording is what adds or drops steps.
 */
#include "common/colour_history.h"

namespace {

// Sets every slot that the step changed to its colour from `side`.
void Apply(const SlotColours& side, const SlotColours& before, const SlotColours& after, SlotColours& colours,
           bool changed[pickSlotCount]) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        changed[slot] = !SameRgb(before.slots[slot], after.slots[slot]);
        // Unchanged slots keep whatever the caller's colours hold.
        if (changed[slot]) colours.slots[slot] = side.slots[slot];
    }
}

}  // namespace

bool ColourHistory::Record(const SlotColours& before, const SlotColours& after) {
    bool changes = false;
    for (int slot = 0; slot < pickSlotCount; ++slot)
        changes = changes || !SameRgb(before.slots[slot], after.slots[slot]);
    if (!changes) return false;
    // Undone steps go before the depth check, so the oldest step is erased only when the live ones
    // fill the history.
    steps_.resize(steps_.size() - undone_);
    undone_ = 0;
    if (steps_.size() == colourHistoryDepth) steps_.erase(steps_.begin());
    steps_.push_back({before, after});
    return true;
}

bool ColourHistory::Undo(SlotColours& colours, bool changed[pickSlotCount]) {
    if (!CanUndo()) return false;
    ++undone_;
    const Step& step = steps_[steps_.size() - undone_];
    Apply(step.before, step.before, step.after, colours, changed);
    return true;
}

bool ColourHistory::Redo(SlotColours& colours, bool changed[pickSlotCount]) {
    if (!CanRedo()) return false;
    // Read before the count drops: with 3 steps and 1 undone, this is index 2, the one Undo took
    // back.
    const Step& step = steps_[steps_.size() - undone_];
    --undone_;
    Apply(step.after, step.before, step.after, colours, changed);
    return true;
}
