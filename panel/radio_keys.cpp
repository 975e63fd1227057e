#include "panel/radio_keys.h"

namespace {

bool IsAutoRadioButton(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

}  // namespace

bool MoveAlongRadioGroup(HWND button, WPARAM key) {
    if (!IsAutoRadioButton(button)) return false;
    bool backward;
    switch (key) {
        case VK_UP:
        case VK_LEFT:
            backward = true;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            backward = false;
            break;
        default:
            return false;
    }
    const HWND panel = GetParent(button);
    // The group holds other controls too (a label, the granularity box, a
    // hex text, the group box); only its radio buttons take the selection.
    HWND next = button;
    do {
        next = GetNextDlgGroupItem(panel, next, backward);
    } while (next && next != button && !IsAutoRadioButton(next));
    if (!next || next == button) return false;
    SendMessageW(next, BM_CLICK, 0, 0);
    // The panel hands the focus to the main window after every click; from
    // the keyboard it stays in the group.
    SetFocus(next);
    return true;
}
