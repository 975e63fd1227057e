// Holds a file open the way another program might, for the end-to-end tests:
//   file_holder.exe PATH SHARING
// SHARING is "none" (no sharing at all), "read-delete" (reading and removal,
// but not writing) or "all" (reading, writing and removal). Prints "held" once
// the file is open, and lets go of it when its standard input ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct Sharing {
    const wchar_t* name;
    DWORD mode;
};

constexpr Sharing sharings[] = {
    {L"none", 0},
    {L"read-delete", FILE_SHARE_READ | FILE_SHARE_DELETE},
    {L"all", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Sharing* chosen = nullptr;
    for (const Sharing& sharing : sharings) {
        if (argc == 3 && std::wcscmp(argv[2], sharing.name) == 0) chosen = &sharing;
    }
    if (!chosen) {
        std::fputs("usage: file_holder PATH none|read-delete|all\n", stderr);
        return 2;
    }
    const DWORD sharing = chosen->mode;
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
