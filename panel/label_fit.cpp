/*
 * Widens a span to the needed width, using the room on its right before its left.
 */
#include "panel/label_fit.h"

#include <algorithm>

Span GrownSpan(Span own, int needed, int minLeft, int maxRight) {
    if (own.right - own.left >= needed) return own;
    const int right = std::max(own.right, std::min(maxRight, own.left + needed));
    const int left = std::min(own.left, std::max(minLeft, right - needed));
    return {left, right};
}
