#include "panel/panel_fit.h"

#include "common/control_ids.h"
#include "common/display_scale.h"
#include "common/owned.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "panel/control_rect.h"

namespace {

// The widest of the granularity texts in `font`.
int WidestGranularityText(HWND box, HFONT font) {
    const WindowDC dc = TakeWindowDC(box);
    if (!dc.get()) return 0;
    const SelectedObject selected = Select(dc.get(), font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    int widest = 0;
    for (int16_t granularity : granularityChoices) {
        wchar_t text[granularityTextSize];
        FormatGranularityText(granularity, text);
        SIZE extent = {};
        GetTextExtentPoint32W(dc.get(), text, lstrlenW(text), &extent);
        if (extent.cx > widest) widest = extent.cx;
    }
    return widest;
}

// The right edge of the nearest control left of the box in its row (the
// label), where the box may grow left to; the box's own left edge where
// there is none.
int LeftmostBoxEdge(HWND dialog, const RECT& box) {
    int leftmost = -1;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const RECT rect = RectInParent(control, dialog);
        const bool sameRow = rect.top < box.bottom && rect.bottom > box.top;
        if (sameRow && rect.right <= box.left && GetDlgCtrlID(control) != IDC_CUT_SLIDER && rect.right > leftmost) {
            leftmost = rect.right;
        }
    }
    return leftmost >= 0 ? leftmost : box.left;
}

}  // namespace

void FitGranularityBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_GRANULARITY_BOX);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!box || !GetComboBoxInfo(box, &info)) return;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    // The text stands a few pixels inside the item area, as the box draws it,
    // with the focus rectangle around it.
    const int margin = 2 * GetSystemMetrics(SM_CXEDGE) + 2;
    const int needed = WidestGranularityText(box, font) + margin;
    const int grow = needed - (info.rcItem.right - info.rcItem.left);
    if (grow <= 0) return;

    RECT rect = RectInParent(box, dialog);
    RECT panel = {};
    GetClientRect(dialog, &panel);
    const int rightRoom = panel.right - rect.right - 1;
    const int right = grow <= rightRoom ? grow : (rightRoom > 0 ? rightRoom : 0);
    int left = grow - right;
    const int leftRoom = rect.left - LeftmostBoxEdge(dialog, rect);
    if (left > leftRoom) left = leftRoom;
    RECT dropped = {};
    SendMessageW(box, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    SetWindowPos(box, nullptr, rect.left - left, rect.top, rect.right - rect.left + left + right,
                 dropped.bottom - dropped.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

constexpr const wchar_t* systemButtonProcProperty = L"TintboxSystemButtonProc";

// The buttons whose circle or box the system draws.
constexpr int checkButtonIds[] = {IDC_HORIZONTAL_CUT, IDC_VERTICAL_CUT, IDC_VERTEX_CUT, IDC_BRIGHTNESS_BOX};

// The scale the system draws a control's parts at: the window's DPI as the
// system has it, or the screen's, whichever is larger (Wine draws them at
// the screen's).
int SystemPartsDpi(HWND control) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    const auto getDpiForWindow = SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    const int windowDpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(control)) : 0;
    const WindowDC screen = TakeWindowDC(nullptr);
    const int screenDpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return windowDpi > screenDpi ? windowDpi : screenDpi;
}

bool DrawnBelowTheSystemsScale(HWND control) {
    return viewer.scaled.dpi < SystemPartsDpi(control);
}

// The circle or box, then the label beside it, and the focus rectangle
// around the label while the button has the focus and focus cues show: as
// the system draws them, at the window's scale.
void PaintCheckButton(HWND button, HDC dc) {
    RECT client = {};
    GetClientRect(button, &client);
    HWND parent = GetParent(button);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));

    const int dpi = viewer.scaled.dpi;
    const int part = MulDiv(12, dpi, baseDpi) + 1;
    const int top = (client.bottom - part) / 2;
    RECT partRect = {0, top, part, top + part};
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    const bool radio = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON || (style & BS_TYPEMASK) == BS_RADIOBUTTON;
    const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool enabled = IsWindowEnabled(button) != FALSE;
    UINT parts = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (state & BST_CHECKED) parts |= DFCS_CHECKED;
    if (state & BST_PUSHED) parts |= DFCS_PUSHED;
    if (!enabled) parts |= DFCS_INACTIVE;
    DrawFrameControl(dc, &partRect, DFC_BUTTON, parts);

    wchar_t text[64] = {};
    GetWindowTextW(button, text, 64);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    const SelectedObject selectedFont = Select(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const LRESULT cues = SendMessageW(button, WM_QUERYUISTATE, 0, 0);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | ((cues & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0);
    RECT label = {part + ScaleLength(4, dpi), client.top, client.right, client.bottom};
    DrawTextW(dc, text, -1, &label, format);
    if (GetFocus() == button && (cues & UISF_HIDEFOCUS) == 0) {
        RECT extent = label;
        DrawTextW(dc, text, -1, &extent, format | DT_CALCRECT);
        const int height = extent.bottom - extent.top;
        RECT focus = {extent.left - 1, (client.bottom - height) / 2 - 1, extent.right + 1,
                      (client.bottom - height) / 2 + height + 1};
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(dc, &focus);
    }
}

// The messages after which the system's button draws itself straight away,
// not through WM_PAINT: the button is drawn again over it.
bool SystemDrawsAfter(UINT message) {
    switch (message) {
        case BM_SETCHECK:
        case BM_SETSTATE:
        case BM_CLICK:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_SETFONT:
        case WM_UPDATEUISTATE:
        case WM_CHANGEUISTATE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CAPTURECHANGED:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK CheckButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto system = reinterpret_cast<WNDPROC>(GetPropW(button, systemButtonProcProperty));
    if (!system) return DefWindowProcW(button, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
        RemovePropW(button, systemButtonProcProperty);
        return CallWindowProcW(system, button, message, wParam, lParam);
    }
    const bool drawing = message == WM_PAINT || message == WM_ERASEBKGND || SystemDrawsAfter(message);
    if (!drawing || !DrawnBelowTheSystemsScale(button)) return CallWindowProcW(system, button, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(button, &paint);
        PaintCheckButton(button, dc);
        EndPaint(button, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    const LRESULT result = CallWindowProcW(system, button, message, wParam, lParam);
    if (IsWindowVisible(button)) {
        const WindowDC dc = TakeWindowDC(button);
        if (dc.get()) PaintCheckButton(button, dc.get());
    }
    return result;
}

}  // namespace

void DrawButtonsAtTheWindowsScale(HWND dialog) {
    for (int id : checkButtonIds) {
        HWND button = GetDlgItem(dialog, id);
        if (!button || GetPropW(button, systemButtonProcProperty)) continue;
        const LONG_PTR system = GetWindowLongPtrW(button, GWLP_WNDPROC);
        SetPropW(button, systemButtonProcProperty, reinterpret_cast<HANDLE>(system));
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CheckButtonProc));
    }
}
