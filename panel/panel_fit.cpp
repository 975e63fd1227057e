#include "panel/panel_fit.h"

#include "common/control_ids.h"
#include "common/owned.h"
#include "common/viewer_model.h"

namespace {

RECT RectInDialog(HWND control, HWND dialog) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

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
        const RECT rect = RectInDialog(control, dialog);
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

    RECT rect = RectInDialog(box, dialog);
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
