// The announcement of the slots' new colours, which every change the user
// makes to them (a pick, a paste, and any other way in) ends with, whichever
// room it comes from. The canvas's UI Automation provider says it; while
// none is there, the announcement goes nowhere.
#pragma once

// Says that the slots whose bits are set in `slots` (1 << slot) took new colours:
// one announcement for them all.
void AnnounceSlotColours(unsigned slots);

using SlotAnnouncer = void (*)(unsigned slots);
// Who says it from now on; null for nobody.
void SetSlotAnnouncer(SlotAnnouncer announcer);
