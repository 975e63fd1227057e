// A function that some versions of Windows lack, looked up by name in a module
// the process has loaded, so that the program still starts where it is missing.
#pragma once

#include <windows.h>

// The function `name` of `module` as a pointer of type Function; null where
// the module or the function is missing.
template <class Function>
Function FunctionOf(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The same, in one of the system's own modules that every process has
// loaded (kernel32.dll, user32.dll).
template <class Function>
Function SystemFunction(const wchar_t* module, const char* name) {
    return FunctionOf<Function>(GetModuleHandleW(module), name);
}
