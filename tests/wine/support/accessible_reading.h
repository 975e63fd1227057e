// What an accessibility client reads of an accessible object, asked as a
// client asks: AccessibleObjectFromWindow and the object's properties. Shared
// by the in-process tests and msaa_client.exe, the client of a process of its own.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

struct AccessibleReading {
    bool found = false;
    std::wstring name, value, description;
    long state = 0;
    long role = 0;
};

// The properties of `child` of `object` (CHILDID_SELF for the object itself);
// a property the object does not give stays empty.
AccessibleReading ReadAccessibleObject(IAccessible* object, long child);

// The properties of the window's client area; `found` is false where the
// window gives no accessible object. Starts COM on the calling thread.
AccessibleReading ReadAccessible(HWND window);
