// The keyboard's way through the window, without any window-system call.
#pragma once

// The commands of the focus keys, sent by the shortcut table to the main window.
inline constexpr unsigned short switchPaneCommand = 0x0031;       // F6, Shift+F6
inline constexpr unsigned short nextTabStopCommand = 0x0032;      // Tab
inline constexpr unsigned short previousTabStopCommand = 0x0033;  // Shift+Tab

// The index of the stop Tab (or Shift+Tab, backward) moves to among `count`
// stops in their order, from the stop at `current`, or from none (-1), when
// Tab goes to the first and Shift+Tab to the last; the cycle wraps round.
// -1 when there are no stops.
int NextTabStop(int current, int count, bool backward);
