// The history of the user's changes of the picked colours, for undo and redo.
// A step is what one action did to the slots: for each slot it changed, the
// colour before and after. It lives in memory only.
#pragma once

#include <cstddef>
#include <vector>

#include "common/rgb.h"
#include "common/viewer_model.h"

// How many steps can be undone at most; the oldest go first.
inline constexpr size_t colourHistoryDepth = 1000;

// The picked colours of every slot at one moment.
struct SlotColours {
    Rgb slots[pickSlotCount];
};

class ColourHistory {
public:
    // Records the step from `before` to `after`, and forgets what could have
    // been redone. A step that changes no slot is no step: false, and nothing
    // is forgotten.
    bool Record(const SlotColours& before, const SlotColours& after);

    // Takes back the newest step: `colours` gets every slot's colour from
    // before it, and `changed` says which slots it changed. False, with
    // nothing touched, when there is nothing to undo.
    bool Undo(SlotColours& colours, bool changed[pickSlotCount]);

    // Makes the step undone last again, likewise; false when there is none.
    bool Redo(SlotColours& colours, bool changed[pickSlotCount]);

    bool CanUndo() const { return undone_ < steps_.size(); }
    bool CanRedo() const { return undone_ > 0; }

private:
    struct Step {
        SlotColours before, after;
    };
    // Oldest first. The newest `undone_` of them have been undone.
    std::vector<Step> steps_;
    size_t undone_ = 0;
};
