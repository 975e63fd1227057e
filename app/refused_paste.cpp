/*
 * Shows one balloon at a time for a refused paste and takes it away again. Showing first hides the
 * previous balloon, then reuses or creates the tooltip window, sets its text and place, and starts
 * a timer. The timer or the next input leads to Hide, which stops both. The window, timer and text
 * are kept in the app room.
 */
#include "app/refused_paste.h"

#include <commctrl.h>

#include <string>

#include "app/app_room.h"
#include "app/picked_colours_text.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"

namespace {

constexpr UINT shownFor = 3000;  // milliseconds

// The balloon, which the app room keeps.
RefusedPasteSign& sign = appRoom.refusedPaste;

// The owner window and the id together name the tool, so each message must carry the same pair as
// the one that added it.
TTTOOLINFOW ToolOf(HWND tip) {
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = GetWindow(tip, GW_OWNER);
    tool.uId = 1;
    return tool;
}

void Hide() {
    // A timer set with SetTimer repeats until it is killed, so this is needed even when the timer
    // itself led here.
    if (sign.timer) KillTimer(nullptr, sign.timer);
    sign.timer = 0;
    if (!sign.tip || !IsWindow(sign.tip)) return;
    TTTOOLINFOW tool = ToolOf(sign.tip);
    SendMessageW(sign.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void CALLBACK HideWhenShownLongEnough(HWND, UINT, UINT_PTR, DWORD) {
    Hide();
}

HWND TipWindow() {
    // The handle stays set after the window is destroyed, hence the IsWindow test; a new window is
    // made then.
    if (sign.tip && IsWindow(sign.tip)) return sign.tip;
    sign.tip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, viewer.mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!sign.tip) return nullptr;
    TTTOOLINFOW tool = ToolOf(sign.tip);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(sign.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return sign.tip;
}

}  // namespace

void ShowRefusedPaste(int slot, std::u16string_view text) {
    Hide();
    const HWND tip = TipWindow();
    const HWND hexText = GetDlgItem(viewer.controlPanel, HexTextId(slot));
    if (!tip || !hexText) return;
    const std::u16string shown = RefusedPasteText(text);
    sign.text.assign(shown.begin(), shown.end());
    TTTOOLINFOW tool = ToolOf(tip);
    tool.lpszText = sign.text.data();
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Setting a width also lets the tooltip break lines, which the quoted text needs. It is 400
    // pixels at 96 dpi and 600 at 144.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400 * viewer.scaled.dpi / 96);
    RECT rect;
    GetWindowRect(hexText, &rect);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // With no window given, the system picks the timer's id, and KillTimer needs the one returned.
    sign.timer = SetTimer(nullptr, 0, shownFor, HideWhenShownLongEnough);
}

void HideRefusedPasteOnInput(const MSG& message) {
    // Hide sets the timer to 0, so input with no balloon due to end stops here.
    if (!sign.timer) return;
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_MOUSEWHEEL:
            Hide();
            break;
        default:
            break;
    }
}

bool RefusedPasteShows() {
    return sign.tip && IsWindow(sign.tip) && IsWindowVisible(sign.tip);
}
