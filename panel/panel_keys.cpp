/*
 * Handles the keys and focus losses of the panel's controls while a counter in panelRoom shows
 * that one is in progress. OnPanelControlKey raises the counter first, then acts on the key itself
 * or passes it to the control's previous procedure. Commands sent from inside that call can then
 * ask CommandFromKeyboard or FocusLeavingControl what caused them.
 */
#include "panel/panel_keys.h"

#include "panel/panel_room.h"
#include "panel/radio_keys.h"

namespace {

// A count and not a flag, because handling nests: SetFocus during an arrow key can bring a focus
// loss before the key is done. The destructor lowers it on every return path.
class AtWork {
public:
    explicit AtWork(int& count) : count_(count) { ++count_; }
    ~AtWork() { --count_; }
    AtWork(const AtWork&) = delete;
    AtWork& operator=(const AtWork&) = delete;

private:
    int& count_;
};

bool IsKeyMessage(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return true;
        default:
            return false;
    }
}

bool IsClickableButton(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Button") != 0) return false;
    const auto type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
    // A group box is of class "Button" too, so only its type bits tell it apart.
    return type != BS_GROUPBOX;
}

}  // namespace

bool OnPanelControlKey(HWND control, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous, LRESULT* result) {
    if (!IsKeyMessage(message) && message != WM_KILLFOCUS) return false;
    const AtWork atWork(message == WM_KILLFOCUS ? panelRoom.focusLosses : panelRoom.keysAtWork);
    *result = 0;
    if (message == WM_KEYDOWN && MoveAlongRadioGroup(control, wParam)) return true;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && IsClickableButton(control)) {
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN)) {
        // Posted, not sent, so that closing starts after this handler has returned.
        PostMessageW(GetAncestor(control, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    *result = previous ? CallWindowProcW(previous, control, message, wParam, lParam)
                       : DefWindowProcW(control, message, wParam, lParam);
    return true;
}

bool CommandFromKeyboard() {
    return panelRoom.keysAtWork > 0;
}

bool FocusLeavingControl() {
    return panelRoom.focusLosses > 0;
}
