// Key presses as the keyboard makes them (SendInput) to the window with the
// focus, taken from the queue through the program's shortcuts as its message
// loop takes them.
#pragma once

#include <windows.h>

#include <vector>

// `key` pressed and released while the keys of `held` are down.
void PressKeys(const std::vector<WORD>& held, WORD key);
