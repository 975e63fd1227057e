/*
 * Puts NamedControlProc in front of the window procedure of each control, so that WM_GETOBJECT is
 * answered under a name chosen by the control's id. The previous procedure is kept as a window
 * property and receives what is not handled here. Names are worked out from viewer when a client
 * asks, so a changed colour only needs an announcement.
 */
#include "panel/panel_accessible.h"

#include <oleacc.h>

#include "common/accessible_proxy.h"
#include "common/accessible_texts.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "panel/panel_keys.h"

namespace {

// The id of the labels and the group box, which the code never addresses.
constexpr int unaddressedId = -1;

// The control's own window procedure, kept on the control while ours stands in front.
constexpr wchar_t previousProcedure[] = L"TintboxPreviousProcedure";

bool IsGroupBox(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    // Button types are numbers in the low bits, not separate flags, so the masked value is
    // compared as a whole.
    return lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
}

std::wstring WindowText(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

LRESULT AnswerControlObject(HWND control, WPARAM wParam, LPARAM lParam) {
    const int id = GetDlgCtrlID(control);
    AccessibleOverrides overrides;
    // Labels share this id, so the class and style pick out the group box.
    if (id == unaddressedId && IsGroupBox(control)) {
        overrides.name = [] { return CutGroupAccessibleName(viewer.language); };
    } else if (!PanelControlAccessibleName(id, viewer.pickedColors).empty()) {
        overrides.name = [id] { return PanelControlAccessibleName(id, viewer.pickedColors, viewer.language); };
    } else {
        // Zero lets the previous procedure answer instead.
        return 0;
    }
    if (id == IDC_LEVEL_TEXT) overrides.value = [control] { return WindowText(control); };
    return AnswerClientObject(control, wParam, lParam, overrides);
}

LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(control, previousProcedure));
    if (message == WM_GETOBJECT) {
        const LRESULT object = AnswerControlObject(control, wParam, lParam);
        if (object) return object;
    } else if (LRESULT result = 0; OnPanelControlKey(control, message, wParam, lParam, previous, &result)) {
        return result;
    } else if (message == WM_NCDESTROY) {
        // `previous` was read above, so this last message still reaches it once the property is
        // gone.
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(control, previousProcedure);
    }
    return previous ? CallWindowProcW(previous, control, message, wParam, lParam)
                    : DefWindowProcW(control, message, wParam, lParam);
}

BOOL CALLBACK NameControl(HWND control, LPARAM) {
    // A second pass would otherwise record NamedControlProc as its own predecessor, and it would
    // call itself without end.
    if (GetPropW(control, previousProcedure)) return TRUE;
    const LONG_PTR previous = GetWindowLongPtrW(control, GWLP_WNDPROC);
    // Stored before the swap, so that the new procedure finds it from its first message on.
    SetPropW(control, previousProcedure, reinterpret_cast<HANDLE>(previous));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NamedControlProc));
    return TRUE;
}

void AnnounceControl(int id) {
    const HWND control = GetDlgItem(viewer.controlPanel, id);
    if (control) NotifyClientEvent(EVENT_OBJECT_NAMECHANGE, control);
}

}  // namespace

void StandInFrontOfControls(HWND dialog) {
    EnumChildWindows(dialog, NameControl, 0);
}

void AnnounceSlotColour(int slot) {
    const SlotControls& controls = slotControls[slot];
    AnnounceControl(controls.hexText);
    for (int id = controls.firstSwatch; id <= controls.lastSwatch; ++id) AnnounceControl(id);
}
