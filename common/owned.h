// One owner for every kind of handle the program takes for a while: a GDI
// object, a DC, an object selected into a DC, a file, the clipboard, a block
// of global memory. The owner releases the handle once, when it goes out of
// scope, unless it was handed over; it cannot be copied, so a handle never has
// two owners. What releasing means is a small policy type:
//
//   struct Policy {
//       using Handle = ...;
//       static Handle None();            // the value that owns nothing
//       void operator()(Handle) const;   // releases a handle that is not None
//   };
#pragma once

#include <windows.h>

template <class Policy>
class Owned {
public:
    using Handle = typename Policy::Handle;

    explicit Owned(Handle handle, Policy release = Policy()) : handle_(handle), release_(release) {}
    ~Owned() {
        if (handle_ != Policy::None()) release_(handle_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const { return handle_; }
    bool IsSet() const { return handle_ != Policy::None(); }

    // Gives the handle to whoever takes it over, such as the clipboard.
    void HandOver() { handle_ = Policy::None(); }

private:
    Handle handle_;
    Policy release_;
};

// A pen, brush, bitmap or font made for one step.
template <class GdiHandle>
struct DeleteGdiObject {
    using Handle = GdiHandle;
    static Handle None() { return nullptr; }
    void operator()(Handle object) const { DeleteObject(object); }
};
template <class GdiHandle>
using OwnedGdiObject = Owned<DeleteGdiObject<GdiHandle>>;

// A memory DC made for one step.
struct DeleteMemoryDC {
    using Handle = HDC;
    static Handle None() { return nullptr; }
    void operator()(Handle dc) const { DeleteDC(dc); }
};
using MemoryDC = Owned<DeleteMemoryDC>;

// A window's DC, taken for one call and given back to its window.
struct ReleaseWindowDC {
    using Handle = HDC;
    HWND window;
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
    HDC dc;
    static Handle None() { return nullptr; }
    void operator()(Handle previous) const { SelectObject(dc, previous); }
};
using SelectedObject = Owned<PutBackSelection>;

inline SelectedObject Select(HDC dc, HGDIOBJ object) {
    return SelectedObject(SelectObject(dc, object), PutBackSelection{dc});
}

// A file, pipe or other kernel object opened with CreateFile.
struct CloseFile {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    void operator()(Handle file) const { CloseHandle(file); }
};
using FileHandle = Owned<CloseFile>;

// A movable block of global memory, freed unless the clipboard took it.
struct FreeGlobalBlock {
    using Handle = HGLOBAL;
    static Handle None() { return nullptr; }
    void operator()(Handle block) const { GlobalFree(block); }
};
using GlobalBlock = Owned<FreeGlobalBlock>;

// The clipboard, held open for one copy or paste. Its handle is whether it
// was opened.
struct CloseOpenedClipboard {
    using Handle = bool;
    static Handle None() { return false; }
    void operator()(Handle) const { CloseClipboard(); }
};
using OpenedClipboard = Owned<CloseOpenedClipboard>;

inline OpenedClipboard OpenClipboardFor(HWND owner) {
    return OpenedClipboard(OpenClipboard(owner) != FALSE);
}

// A cursor or icon loaded with LoadImage without LR_SHARED, which is the
// loader's to destroy.
struct DestroyLoadedCursor {
    using Handle = HCURSOR;
    static Handle None() { return nullptr; }
    void operator()(Handle cursor) const { DestroyCursor(cursor); }
};
using OwnedCursor = Owned<DestroyLoadedCursor>;
