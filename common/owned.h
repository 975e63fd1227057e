// The owners of every kind of handle the program takes for a while: a GDI
// object, a DC, an object selected into a DC, a file, the clipboard, a block
// of global memory, a cursor, a WinEvent hook. Each is an Owned (common/owner.h)
// with the policy that releases its kind.
#pragma once

#include <windows.h>

#include "common/owner.h"

// A pen, brush, bitmap or font.
template <class GdiHandle>
using OwnedGdiObject = Owned<FreedBy<GdiHandle, DeleteObject>>;

using OwnedBrush = OwnedGdiObject<HBRUSH>;

// A memory DC.
using MemoryDC = Owned<FreedBy<HDC, DeleteDC>>;

// A window's DC, given back to its window.
struct ReleaseWindowDC {
    using Handle = HDC;
    HWND window = nullptr;
    static Handle None() { return nullptr; }
    void operator()(Handle dc) const { ReleaseDC(window, dc); }
};
using WindowDC = Owned<ReleaseWindowDC>;

inline WindowDC TakeWindowDC(HWND window) {
    return WindowDC(GetDC(window), ReleaseWindowDC{window});
}

// What an object selected into a DC displaced, put back afterwards.
struct PutBackSelection {
    using Handle = HGDIOBJ;
    HDC dc = nullptr;
    static Handle None() { return nullptr; }
    void operator()(Handle previous) const { SelectObject(dc, previous); }
};
using SelectedObject = Owned<PutBackSelection>;

inline SelectedObject Select(HDC dc, HGDIOBJ object) {
    return SelectedObject(SelectObject(dc, object), PutBackSelection{dc});
}

// A file, pipe or other kernel object opened with CreateFile, which owns
// nothing while it is INVALID_HANDLE_VALUE.
struct CloseFile : FreedBy<HANDLE, CloseHandle> {
    static Handle None() { return INVALID_HANDLE_VALUE; }
};
using FileHandle = Owned<CloseFile>;

// A movable block of global memory, freed unless the clipboard took it.
using GlobalBlock = Owned<FreedBy<HGLOBAL, GlobalFree>>;

// The clipboard, held open for one copy or paste. Its handle is whether it
// was opened.
inline void CloseOpenedClipboard(bool) {
    CloseClipboard();
}
using OpenedClipboard = Owned<FreedBy<bool, CloseOpenedClipboard>>;

inline OpenedClipboard OpenClipboardFor(HWND owner) {
    return OpenedClipboard(OpenClipboard(owner) != FALSE);
}

// A cursor or icon loaded with LoadImage without LR_SHARED, which is the
// loader's to destroy.
using OwnedCursor = Owned<FreedBy<HCURSOR, DestroyCursor>>;

// A menu made for one use, not given to a menu bar or another menu.
using OwnedMenu = Owned<FreedBy<HMENU, DestroyMenu>>;

// An accelerator table made with CreateAcceleratorTable.
using OwnedAcceleratorTable = Owned<FreedBy<HACCEL, DestroyAcceleratorTable>>;

// A WinEvent hook, unhooked by its owner.
using OwnedWinEventHook = Owned<FreedBy<HWINEVENTHOOK, UnhookWinEvent>>;

// A window the program made and destroys itself.
using OwnedWindow = Owned<FreedBy<HWND, DestroyWindow>>;
