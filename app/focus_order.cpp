/*
 * Steps round a ring of stops, wrapping at either end.
 */
#include "app/focus_order.h"

int NextTabStop(int current, int count, bool backward) {
    if (count <= 0) return -1;
    if (current < 0 || current >= count) return backward ? count - 1 : 0;
    // Adding count first avoids a negative remainder: back from 0 of 4 gives 3 % 4 = 3.
    return backward ? (current + count - 1) % count : (current + 1) % count;
}
