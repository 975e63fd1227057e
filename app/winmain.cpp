/*
 * Restricts the DLL search before anything else is set up, then pumps messages until WM_QUIT,
 * whose wParam becomes the exit code.
 */
#include <windows.h>

#include "app/application.h"
#include "app/shortcuts.h"
#include "app/system_libraries.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
    RestrictDllSearchToSystemFolder();
    if (InitApplication(instance, commandLine, showCommand)) return 0;
    const Shortcuts shortcuts;
    MSG message;
    message.wParam = 0;
    while (GetMessageW(&message, nullptr, 0, 0)) shortcuts.Dispatch(message);
    return static_cast<int>(message.wParam);
}
