/* A comctl32.dll as it might lie in a Downloads folder beside the program.
   Whenever a process loads it, it creates the empty file planted_dll_ran
   beside itself. It exports InitCommonControls, which does nothing, so that a
   program importing that function by name starts with it and the mark is made. */
#include <windows.h>

#include <wchar.h>

static const wchar_t markerName[] = L"planted_dll_ran";

static void LeaveMarker(HINSTANCE self) {
    wchar_t path[MAX_PATH + sizeof markerName / sizeof markerName[0]];
    DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash == NULL) return;
    wcscpy(slash + 1, markerName);
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) LeaveMarker(self);
    return TRUE;
}

/* Takes no arguments, so its calling convention is that of the real one. */
__declspec(dllexport) void InitCommonControls(void) {}
