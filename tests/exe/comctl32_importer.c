/* Imports InitCommonControls from COMCTL32.dll by name, as most Windows
   programs do, so that the loader looks for the DLL beside it first. */
#include <windows.h>
#include <commctrl.h>

int main(void) {
    InitCommonControls();
    return 0;
}
