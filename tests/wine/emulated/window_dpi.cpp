/*
 * Answers the program's GetProcAddress calls through an import pointer the linker swaps in.
 * GetDpiForWindow comes first, then the registered lookup, and whatever neither claims goes to the
 * real function. The DPI and the lookup are plain globals that hold until set again.
 */
#include "emulated/window_dpi.h"

#include <windows.h>

#include <cstring>

namespace {

int emulatedDpi = 0;
EmulatedFunctionLookup emulatedFunctions = nullptr;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

}  // namespace

// The import pointer of GetProcAddress as the system filled it in.
extern decltype(&GetProcAddress) realGetProcAddress asm("___real__imp__GetProcAddress@8");

namespace {

UINT WINAPI EmulatedGetDpiForWindow(HWND window) {
    if (emulatedDpi != 0) return static_cast<UINT>(emulatedDpi);
    const auto real = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(realGetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return real ? real(window) : 0;
}

FARPROC WINAPI EmulatedGetProcAddress(HMODULE module, LPCSTR name) {
    // An ordinal arrives as a small number in the pointer, such as 17, and must not reach strcmp
    // as an address.
    const bool byName = reinterpret_cast<ULONG_PTR>(name) > 0xFFFF;
    if (byName && module == GetModuleHandleW(L"user32.dll") && std::strcmp(name, "GetDpiForWindow") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(EmulatedGetDpiForWindow));
    }
    if (byName && emulatedFunctions) {
        FARPROC emulated = nullptr;
        if (emulatedFunctions(module, name, &emulated)) return emulated;
    }
    return realGetProcAddress(module, name);
}

}  // namespace

decltype(&GetProcAddress) wrapGetProcAddress asm("___wrap__imp__GetProcAddress@8") = EmulatedGetProcAddress;

void EmulateWindowDpi(int dpi) {
    emulatedDpi = dpi;
}

void EmulateFunctions(EmulatedFunctionLookup lookup) {
    emulatedFunctions = lookup;
}

void MoveWindowToDpi(HWND window, int from, int to) {
    // Set first, so a handler that asks for the DPI during the message already gets the new one.
    EmulateWindowDpi(to);
    RECT rect = {};
    GetWindowRect(window, &rect);
    // From 96 to 144, a window of 800 by 600 at (100, 50) gets {100, 50, 1300, 950}.
    RECT suggested = {rect.left, rect.top, rect.left + MulDiv(rect.right - rect.left, to, from),
                      rect.top + MulDiv(rect.bottom - rect.top, to, from)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
}
