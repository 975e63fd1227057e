#include "panel/panel_scale.h"

#include <vector>

#include "common/control_ids.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "common/window_fit.h"
#include "panel/panel_fit.h"
#include "panel/panel_fonts.h"

namespace {

// DIALOG_DPI_CHANGE_BEHAVIORS: DDC_DISABLE_ALL.
constexpr DWORD dialogScalingDisabled = 0x0001;

struct ControlAtCreation {
    HWND control;
    RECT rect;  // in the panel, a combo box with its list
};

// The panel as its template laid it out.
struct PanelLayout {
    int dpi = 0;
    SIZE size = {};
    LOGFONTW font = {};
    HFONT templateFont = nullptr;  // the dialog's, which it frees itself
    std::vector<ControlAtCreation> controls;
};
PanelLayout layoutAtCreation;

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

BOOL CALLBACK RecordControl(HWND control, LPARAM dialog) {
    if (GetParent(control) != reinterpret_cast<HWND>(dialog)) return TRUE;
    layoutAtCreation.controls.push_back({control, LaidOutRect(control, reinterpret_cast<HWND>(dialog))});
    return TRUE;
}

int32_t AtScale(int32_t length, int dpi) {
    return RescaledLength(length, layoutAtCreation.dpi, dpi);
}

}  // namespace

void KeepPanelScalingToProgram(HWND dialog) {
    using SetBehaviour = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    const auto setBehaviour = SystemFunction<SetBehaviour>(L"user32.dll", "SetDialogDpiChangeBehavior");
    if (setBehaviour) setBehaviour(dialog, dialogScalingDisabled, dialogScalingDisabled);
}

void RecordPanelLayout(HWND dialog, int dpi) {
    layoutAtCreation = PanelLayout{};
    layoutAtCreation.dpi = dpi;
    RECT panel = {};
    GetWindowRect(dialog, &panel);
    layoutAtCreation.size = {panel.right - panel.left, panel.bottom - panel.top};
    layoutAtCreation.templateFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (layoutAtCreation.templateFont) {
        GetObjectW(layoutAtCreation.templateFont, sizeof layoutAtCreation.font, &layoutAtCreation.font);
    }
    EnumChildWindows(dialog, RecordControl, reinterpret_cast<LPARAM>(dialog));
}

int PanelLayoutDpi() {
    return layoutAtCreation.dpi;
}

SIZE PanelLayoutSize() {
    return layoutAtCreation.size;
}

void RescaleControlPanel(HWND dialog, int dpi) {
    if (!dialog || layoutAtCreation.dpi <= 0 || dpi <= 0) return;
    panelFonts.LoadHexText(dpi);
    panelFonts.LoadControls(layoutAtCreation.font, layoutAtCreation.dpi, dpi);
    panelFonts.AssignHexText(dialog);
    const HFONT controlFont = panelFonts.Controls() ? panelFonts.Controls() : layoutAtCreation.templateFont;
    for (const ControlAtCreation& c : layoutAtCreation.controls) {
        const int left = AtScale(c.rect.left, dpi), top = AtScale(c.rect.top, dpi);
        const int right = AtScale(c.rect.right, dpi), bottom = AtScale(c.rect.bottom, dpi);
        if (controlFont && !IsHexText(c.control)) {
            SendMessageW(c.control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont), FALSE);
        }
        MoveWindow(c.control, left, top, right - left, bottom - top, FALSE);
    }
    FitGranularityBox(dialog);
    InvalidateRect(dialog, nullptr, TRUE);
}

void PlaceControlPanel(HWND dialog, int height) {
    const ScaledGeometry& g = viewer.scaled;
    const int width = AtScale(layoutAtCreation.size.cx, g.dpi);
    MoveWindow(dialog, g.panelLeft, g.canvasOrigin, width, height, TRUE);
    HWND slider = GetDlgItem(dialog, IDC_CUT_SLIDER);
    const RECT sliderRect = RectInParent(slider, dialog);
    MoveWindow(slider, 0, 0, sliderRect.right - sliderRect.left, g.canvasSize, TRUE);
}
