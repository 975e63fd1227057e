#include "panel/panel_scale.h"

#include "common/control_ids.h"
#include "common/system_function.h"
#include "common/viewer_state.h"

namespace {

// DIALOG_DPI_CHANGE_BEHAVIORS: DDC_DISABLE_ALL.
constexpr DWORD dialogScalingDisabled = 0x0001;

bool IsHexText(HWND control) {
    const int id = GetDlgCtrlID(control);
    return id >= IDC_HEX_BACKGROUND && id <= IDC_HEX_COLOUR_3;
}

RECT RectInParent(HWND control, HWND parent) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A combo box's size includes its list, as the panel's template gives it;
// its window rectangle is only the closed box.
RECT LaidOutRect(HWND control, HWND parent) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"ComboBox") != 0) return RectInParent(control, parent);
    RECT rect = {};
    SendMessageW(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The font the controls have now, at toDpi / fromDpi of its character height:
// the panel's own font from its template until the first change of scale.
HFONT ScaledControlFont(HWND dialog, int fromDpi, int toDpi) {
    const HFONT font = viewer.panelControlFont ? viewer.panelControlFont
                                               : reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW face = {};
    if (!font || GetObjectW(font, sizeof face, &face) == 0) return nullptr;
    face.lfHeight = MulDiv(face.lfHeight, toDpi, fromDpi);
    face.lfWidth = MulDiv(face.lfWidth, toDpi, fromDpi);
    return CreateFontIndirectW(&face);
}

struct ControlScaling {
    HWND dialog;
    HFONT font;
    int fromDpi;
    int toDpi;
};

BOOL CALLBACK RescaleControl(HWND control, LPARAM context) {
    const ControlScaling& scaling = *reinterpret_cast<const ControlScaling*>(context);
    if (GetParent(control) != scaling.dialog) return TRUE;
    const RECT rect = LaidOutRect(control, scaling.dialog);
    const int left = MulDiv(rect.left, scaling.toDpi, scaling.fromDpi);
    const int top = MulDiv(rect.top, scaling.toDpi, scaling.fromDpi);
    const int right = MulDiv(rect.right, scaling.toDpi, scaling.fromDpi);
    const int bottom = MulDiv(rect.bottom, scaling.toDpi, scaling.fromDpi);
    const HFONT font = IsHexText(control) ? viewer.panelFont : scaling.font;
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(control, left, top, right - left, bottom - top, FALSE);
    return TRUE;
}

}  // namespace

void KeepPanelScalingToProgram(HWND dialog) {
    using SetBehaviour = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    const auto setBehaviour = SystemFunction<SetBehaviour>(L"user32.dll", "SetDialogDpiChangeBehavior");
    if (setBehaviour) setBehaviour(dialog, dialogScalingDisabled, dialogScalingDisabled);
}

void RescaleControlPanel(HWND dialog, int fromDpi, int toDpi) {
    if (!dialog || fromDpi <= 0 || toDpi <= 0) return;
    const HFONT font = ScaledControlFont(dialog, fromDpi, toDpi);
    ControlScaling scaling = {dialog, font, fromDpi, toDpi};
    EnumChildWindows(dialog, RescaleControl, reinterpret_cast<LPARAM>(&scaling));
    // The panel keeps and frees the font of its template; this one is the program's.
    if (font) {
        DeleteObject(viewer.panelControlFont);
        viewer.panelControlFont = font;
    }

    RECT panel = {};
    GetWindowRect(dialog, &panel);
    const ScaledGeometry& g = viewer.scaled;
    MoveWindow(dialog, g.panelLeft, g.canvasOrigin, MulDiv(panel.right - panel.left, toDpi, fromDpi),
               MulDiv(panel.bottom - panel.top, toDpi, fromDpi), TRUE);
    HWND slider = GetDlgItem(dialog, IDC_CUT_SLIDER);
    const RECT sliderRect = RectInParent(slider, dialog);
    MoveWindow(slider, sliderRect.left, sliderRect.top, sliderRect.right - sliderRect.left, g.canvasSize, TRUE);
    InvalidateRect(dialog, nullptr, TRUE);
}
