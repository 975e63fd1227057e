// The keyboard's way through the window, without any window-system call.
#pragma once

// The index of the stop Tab (or Shift+Tab, backward) moves to among `count`
// stops in their order, from the stop at `current`, or from none (-1), when
// Tab goes to the first and Shift+Tab to the last; the cycle wraps round.
// -1 when there are no stops.
int NextTabStop(int current, int count, bool backward);
