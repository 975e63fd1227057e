/*
 * Keeps the list in one fixed array whose order is the order of recency, so adding a colour shifts
 * entries instead of recording times.
 */
#include "common/recent_colours.h"

void AddRecentColour(RecentColours& recent, Rgb colour) {
    size_t at = 0;
    while (at < recent.count && !SameRgb(recent.colours[at], colour)) ++at;
    if (at == recent.count) {
        if (recent.count < recentColourCapacity) ++recent.count;
        at = recent.count - 1;  // the oldest, where the list was full
    }
    // Copying from the back overwrites no entry before it has moved.
    for (; at > 0; --at) recent.colours[at] = recent.colours[at - 1];
    recent.colours[0] = colour;
}

bool SameRecentColours(const RecentColours& a, const RecentColours& b) {
    if (a.count != b.count) return false;
    for (size_t i = 0; i < a.count; ++i)
        if (!SameRgb(a.colours[i], b.colours[i])) return false;
    return true;
}
