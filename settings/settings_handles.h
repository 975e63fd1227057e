// The owners of the settings room's kernel handles, each released where it was
// made: a search of a folder and the thread of the start-up read.
#pragma once

#include <windows.h>

#include "common/owned.h"

// A search begun with FindFirstFile.
struct CloseSearch {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    void operator()(Handle search) const { FindClose(search); }
};
using FileSearch = Owned<CloseSearch>;

// A thread made with CreateThread. Closing the handle leaves the thread running.
struct CloseThreadHandle {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    void operator()(Handle thread) const { CloseHandle(thread); }
};
using ThreadHandle = Owned<CloseThreadHandle>;
