// The one way by which the user's actions change the picked colours: a pick
// on the canvas, a paste, a colour chosen from the recent colours, and any
// later way of taking a colour in. Each call is one step of the history that
// undo and redo walk (viewer.colourHistory; a step that changes no slot is
// none), and every colour that enters a slot it changes moves to the front of
// the recent colours, in the order of the slots. Each slot it
// changes is shown through SetPickedColour: its swatches, its hex text, its
// tooltip and the accessible name-change event follow. A caller that wants
// something said or shown for every user change of the colours adds it here.
#pragma once

#include <array>
#include <optional>

#include "common/rgb.h"
#include "common/viewer_model.h"

// A colour for each slot to be set; an empty entry leaves its slot alone.
using SlotColourChoice = std::array<std::optional<Rgb>, pickSlotCount>;

// Sets every slot that `colours` names, all as one step. False when it names
// none (nothing happens then); true otherwise, even when no slot changed.
bool ApplyUserColours(const SlotColourChoice& colours);

// Sets one slot as a step of its own.
void ApplyUserColour(int slot, Rgb colour);

// Takes back the newest step that is not undone yet, or makes the step undone
// last again, showing each slot that it changed; neither touches the recent
// colours. False, with nothing changed, when there is none.
bool UndoColourChange();
bool RedoColourChange();

bool CanUndoColourChange();
bool CanRedoColourChange();
