// Holds a file open the way another program might, for the end-to-end tests:
//   file_holder.exe PATH SHARING
// SHARING is "none" (no sharing at all) or "read-delete" (reading and removal,
// but not writing). Prints "held" once the file is open, and lets go of it
// when its standard input ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: file_holder PATH none|read-delete\n", stderr);
        return 2;
    }
    const DWORD sharing = std::wcscmp(argv[2], L"read-delete") == 0 ? FILE_SHARE_READ | FILE_SHARE_DELETE : 0;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("failed %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char rest[64];
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), rest, sizeof rest, &read, nullptr) && read > 0) {}
    CloseHandle(file);
    return 0;
}
