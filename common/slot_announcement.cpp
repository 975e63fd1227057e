/*
 * Forwards a non-empty slot mask to the one registered callback, if any.
 */
#include "common/slot_announcement.h"

namespace {

SlotAnnouncer announcer = nullptr;

}  // namespace

void AnnounceSlotColours(unsigned slots) {
    if (announcer && slots != 0) announcer(slots);
}

void SetSlotAnnouncer(SlotAnnouncer who) {
    announcer = who;
}
