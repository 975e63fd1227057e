// The GDI objects the process holds. GetGuiResources answers 0 under Wine, so
// they are counted from the handle table itself.
#pragma once

#include <windows.h>

#include <map>

// The live GDI objects of the process, by kind: every slot of the handle table
// asked for its object. A handle whose upper half is 0 names the slot in its
// lower half whatever object lives there now, in Wine as in Windows.
std::map<DWORD, int> LiveObjects();
