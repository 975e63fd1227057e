// The last colours that entered a slot through the user's action, newest
// first: each colour once, at most recentColourCapacity of them. Kept across
// runs in the settings file's H lines.
#pragma once

#include <cstddef>

#include "common/rgb.h"

inline constexpr size_t recentColourCapacity = 10;

struct RecentColours {
    Rgb colours[recentColourCapacity] = {};
    size_t count = 0;
};

// Puts `colour` at the front: where it is in the list already it moves there,
// the others keeping their order; otherwise it comes in and, with the list
// full, the oldest goes.
void AddRecentColour(RecentColours& recent, Rgb colour);

// Whether the lists hold the same colours in the same order.
bool SameRecentColours(const RecentColours& a, const RecentColours& b);
