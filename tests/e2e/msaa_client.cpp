// An accessibility client in a process of its own, as a screen reader is, for
// the end-to-end tests:
//   msaa_client.exe read          the canvas's name, value, state and
//                                 description and every panel control's name
//   msaa_client.exe events SECS   "ready", then each focus, name and value
//                                 event of the program for SECS seconds
// Each line is tab-separated UTF-8. Objects come from AccessibleObjectFromWindow
// and AccessibleObjectFromEvent; events from an out-of-context WinEvent hook.
#include <windows.h>
#include <oleacc.h>

#include <cwchar>
#include <string>

#include "support/accessible_reading.h"

namespace {

// Converts in two calls, the first only to learn the size. The length is passed explicitly, so no
// terminating zero ends up in the output. WriteFile skips the C runtime's buffer, so a reader on a
// pipe gets each line at once.
void Print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool ReadWindow(HWND window, AccessibleReading* reading) {
    *reading = ReadAccessible(window);
    return reading->found;
}

// Waits for the window while the program starts: 300 rounds of 100 ms, about 30 seconds, then
// null.
HWND FindProgram() {
    for (int round = 0; round < 300; ++round) {
        const HWND window = FindWindowW(L"CN_Tintbox", nullptr);
        if (window) return window;
        Sleep(100);
    }
    return nullptr;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The control's id, or "canvas" for the canvas.
std::wstring WhatIs(HWND window) {
    if (ClassOf(window) == L"CN_ColCanv") return L"canvas";
    return std::to_wstring(GetDlgCtrlID(window));
}

int ReadAll(HWND main) {
    const HWND canvas = FindWindowExW(main, nullptr, L"CN_ColCanv", nullptr);
    AccessibleReading reading;
    if (!canvas || !ReadWindow(canvas, &reading)) {
        Print(L"error\tno canvas object");
        return 1;
    }
    wchar_t state[16];
    std::swprintf(state, 16, L"%lx", static_cast<unsigned long>(reading.state));
    Print(L"canvas\t" + reading.name + L"\t" + reading.value + L"\t" + state + L"\t" + reading.description);
    HWND panel = nullptr;
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != canvas) panel = child;
    }
    for (HWND control = panel ? GetWindow(panel, GW_CHILD) : nullptr; control;
         control = GetWindow(control, GW_HWNDNEXT)) {
        AccessibleReading named;
        const bool found = ReadWindow(control, &named);
        Print(L"control\t" + WhatIs(control) + L"\t" + ClassOf(control) + L"\t" + (found ? named.name : L"?") + L"\t" +
              named.value);
    }
    return 0;
}

// Set by WatchEvents before it installs the hook; a global because the hook's callback has no
// parameter for a caller's data.
DWORD programProcess = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    if (!window || object != OBJID_CLIENT || process != programProcess) return;
    wchar_t code[16];
    std::swprintf(code, 16, L"%lx", static_cast<unsigned long>(event));
    IAccessible* accessible = nullptr;
    VARIANT element;
    VariantInit(&element);
    AccessibleReading reading;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                            &element)) &&
        accessible) {
        reading = ReadAccessibleObject(accessible, element.vt == VT_I4 ? element.lVal : CHILDID_SELF);
        accessible->Release();
    }
    Print(L"event\t" + std::wstring(code) + L"\t" + WhatIs(window) + L"\t" + reading.name + L"\t" + reading.value);
}

int WatchEvents(HWND main, int seconds) {
    GetWindowThreadProcessId(main, &programProcess);
    // The thread's message queue first: the events come to it as messages.
    // The hook takes every process's events and the program's are kept, for
    // a hook limited to one process hears nothing under Wine.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    // The range also takes in the event ids between focus and value change, such as state changes,
    // and OnEvent prints those too. A focus event shows as 8005, a value change as 800e.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        Print(L"error\tno hook");
        return 1;
    }
    // Printed only once the hook is in place, so that whoever waits for this line can act without
    // losing events.
    Print(L"ready");
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        // Sleeps until a message comes or the time left runs out; now < end keeps that difference
        // above zero. The queue is then emptied, as the wait wakes only for new messages.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    Print(L"done");
    return 0;
}

}  // namespace

// Exits with 0 when done, 1 when the window, the canvas or the hook is not to be had, and 2 for
// wrong arguments. The window is looked for first, so wrong arguments are reported only when the
// program is running.
int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND main = FindProgram();
    if (!main) {
        Print(L"error\tno program window");
        return 1;
    }
    if (argc == 2 && std::wcscmp(argv[1], L"read") == 0) return ReadAll(main);
    if (argc == 3 && std::wcscmp(argv[1], L"events") == 0) return WatchEvents(main, _wtoi(argv[2]));
    Print(L"error\tusage: msaa_client.exe read | events SECONDS");
    return 2;
}
