#include "panel/swatch_frames.h"

#include "common/contrast_theme.h"
#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/owned.h"
#include "common/viewer_state.h"

namespace {

// The swatch's own window procedure, kept on it while ours stands in front.
constexpr wchar_t previousProcedure[] = L"TintboxSwatchProcedure";

// The pick target whose frame the swatches show.
int shownTarget = -1;

bool IsSwatch(int id) {
    return SlotOfSwatch(id) >= 0;
}

// The slot's swatch in the panel's client coordinates: the background's is
// the ring of its four parts, a colour's its own control.
RECT SwatchOfSlot(int slot) {
    RECT all = {};
    for (int id = slotControls[slot].firstSwatch; id <= slotControls[slot].lastSwatch; ++id) {
        const HWND part = GetDlgItem(viewer.controlPanel, id);
        RECT r = {};
        GetWindowRect(part, &r);
        MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&r), 2);
        UnionRect(&all, &all, &r);
    }
    return all;
}

// The frames of the part `control` of a swatch, over what it painted: the
// contrast theme's outermost, the pick target's inside it.
void DrawFrames(HWND control) {
    const int slot = SlotShownBy(GetDlgCtrlID(control));
    const bool target = slot == viewer.interactionMode;
    const bool contrast = ContrastThemeOn();
    if (!target && !contrast) return;
    RECT swatch = SwatchOfSlot(slot);
    MapWindowPoints(viewer.controlPanel, control, reinterpret_cast<POINT*>(&swatch), 2);
    const WindowDC dc = TakeWindowDC(control);
    if (contrast) {
        FillBand(dc.get(), swatch, 1, GetSysColor(COLOR_WINDOWTEXT));
        InflateRect(&swatch, -1, -1);
    }
    if (target) FillBand(dc.get(), swatch, ScaleLength(2, viewer.scaled.dpi), GetSysColor(COLOR_HIGHLIGHT));
}

// As a click on the slot's button: its check, its command and what follows.
void ChooseSlot(HWND dialog, int slot) {
    SendDlgItemMessageW(dialog, PickTargetButtonId(slot), BM_CLICK, 0, 0);
}

// A swatch or a hex text. Those that let the pointer through leave a click
// to the panel; one that takes the click itself chooses its slot here.
LRESULT CALLBACK SlotControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(control, previousProcedure));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(control, previousProcedure);
    } else if (message == WM_LBUTTONDOWN) {
        ChooseSlot(GetParent(control), SlotShownBy(GetDlgCtrlID(control)));
    }
    const LRESULT result = previous ? CallWindowProcW(previous, control, message, wParam, lParam)
                                    : DefWindowProcW(control, message, wParam, lParam);
    if (message == WM_PAINT && IsSwatch(GetDlgCtrlID(control))) DrawFrames(control);
    return result;
}

void Subclass(HWND control) {
    if (!control || GetPropW(control, previousProcedure)) return;
    const LONG_PTR previous = GetWindowLongPtrW(control, GWLP_WNDPROC);
    SetPropW(control, previousProcedure, reinterpret_cast<HANDLE>(previous));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SlotControlProc));
}

void InvalidateAllSwatches() {
    for (const SlotControls& controls : slotControls) {
        for (int id = controls.firstSwatch; id <= controls.lastSwatch; ++id) {
            InvalidateRect(GetDlgItem(viewer.controlPanel, id), nullptr, TRUE);
        }
    }
}

bool Contains(HWND control, POINT at) {
    RECT r = {};
    if (!control || !IsWindowVisible(control)) return false;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&r), 2);
    return PtInRect(&r, at) != FALSE;
}

}  // namespace

void FrameSwatches(HWND dialog) {
    for (const SlotControls& controls : slotControls) {
        for (int id = controls.firstSwatch; id <= controls.lastSwatch; ++id) Subclass(GetDlgItem(dialog, id));
        Subclass(GetDlgItem(dialog, controls.hexText));
    }
    shownTarget = viewer.interactionMode;
}

void ShowPickTarget() {
    if (shownTarget == viewer.interactionMode) return;
    shownTarget = viewer.interactionMode;
    InvalidateAllSwatches();
}

void RedrawSwatchFrames() {
    shownTarget = viewer.interactionMode;
    InvalidateAllSwatches();
}

bool OnPanelLeftButton(HWND dialog, POINT at) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        bool hit = Contains(GetDlgItem(dialog, HexTextId(slot)), at);
        for (int id = slotControls[slot].firstSwatch; id <= slotControls[slot].lastSwatch && !hit; ++id) {
            hit = Contains(GetDlgItem(dialog, id), at);
        }
        if (!hit) continue;
        ChooseSlot(dialog, slot);
        return true;
    }
    return false;
}
