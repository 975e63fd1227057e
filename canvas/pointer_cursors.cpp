#include "canvas/pointer_cursors.h"

#include "common/system_function.h"

namespace {

// The width and height of a cursor at `dpi` as the system asks for them: the
// cursor size metric at that DPI where the system has GetSystemMetricsForDpi
// (Windows 10 1607 on), otherwise at the system's own DPI.
int CursorSizeForDpi(int dpi) {
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi =
        SystemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    if (getSystemMetricsForDpi) return getSystemMetricsForDpi(SM_CXCURSOR, static_cast<UINT>(dpi));
    return GetSystemMetrics(SM_CXCURSOR);
}

// Puts the cursor resource `name` at size x size into `slot`: the system takes
// the image nearest that size from the resource and scales it where none
// matches. A cursor on the screen is replaced there by its new size before the
// old one is destroyed, which the system would refuse while it is shown.
void LoadInto(OwnedCursor& slot, HINSTANCE instance, const wchar_t* name, int size) {
    const auto cursor = static_cast<HCURSOR>(LoadImageW(instance, name, IMAGE_CURSOR, size, size, 0));
    if (slot.IsSet() && GetCursor() == slot.get()) SetCursor(cursor);
    slot.reset(cursor);
}

}  // namespace

void PointerCursors::Load(HINSTANCE instance, int dpi) {
    const int size = CursorSizeForDpi(dpi);
    for (int i = 0; i < directionCount; ++i) {
        const wchar_t* name = DirectionCursorName(DirectionCursor(i));
        if (name) LoadInto(directions_[i], instance, name, size);
    }
    LoadInto(crossHair_, instance, CrossHairCursorName(), size);
}

void PointerCursors::Release() {
    // A cursor still shown gives way to the arrow, so that it can be destroyed.
    const HCURSOR shown = GetCursor();
    bool ours = crossHair_.IsSet() && crossHair_.get() == shown;
    for (const OwnedCursor& cursor : directions_) ours = ours || (cursor.IsSet() && cursor.get() == shown);
    if (ours) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    for (OwnedCursor& cursor : directions_) cursor.reset();
    crossHair_.reset();
}

HCURSOR PointerCursors::Direction(DirectionCursor cursor) const {
    const OwnedCursor& loaded = directions_[int(cursor)];
    return loaded.IsSet() ? loaded.get() : LoadCursorW(nullptr, IDC_ARROW);
}

HCURSOR PointerCursors::CrossHair() const {
    return crossHair_.IsSet() ? crossHair_.get() : LoadCursorW(nullptr, IDC_ARROW);
}
