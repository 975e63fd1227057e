// What an accessibility client (a screen reader, in another process) reads of
// a window: the system's standard object for the window's client area, with
// the name, value, description and state the program gives it. oleacc and
// oleaut32 come from the system folder; without them nothing is answered and
// the system's standard object serves as before. The first question also puts
// the calling thread into a single-threaded COM apartment (CoInitializeEx from
// ole32, for as long as the process lives), so that clients in other
// processes reach the objects handed to them through its message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

struct AccessibleOverrides {
    // Each left empty keeps what the standard object says.
    std::function<std::wstring()> name;
    std::function<std::wstring()> value;
    std::function<std::wstring()> description;
    // State bits (STATE_SYSTEM_...) given in addition to the standard ones,
    // and those taken away.
    std::function<long()> addedState;
    std::function<long()> removedState;
};

// The answer to WM_GETOBJECT for `window`: for OBJID_CLIENT, the standard
// client object wrapped so that `overrides` answer; 0 for any other object,
// or where oleacc cannot be loaded, so that the default handling follows.
LRESULT AnswerClientObject(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleOverrides& overrides);

// Tells listening clients that `event` (EVENT_OBJECT_...) happened to the
// client area of `window`.
void NotifyClientEvent(DWORD event, HWND window);
