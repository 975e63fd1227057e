// The owners of the settings room's kernel handles, each released where it was
// made: a search of a folder and the thread of the start-up read.
#pragma once

#include <windows.h>

#include "common/owned.h"

// A search begun with FindFirstFile, which owns nothing while it is
// INVALID_HANDLE_VALUE.
struct CloseSearch : FreedBy<HANDLE, FindClose> {
    static Handle None() { return INVALID_HANDLE_VALUE; }
};
using FileSearch = Owned<CloseSearch>;

// A thread made with CreateThread. Closing the handle leaves the thread running.
using ThreadHandle = Owned<FreedBy<HANDLE, CloseHandle>>;
