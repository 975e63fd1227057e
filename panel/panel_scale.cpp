/*
 * Records where the panel's controls stood at creation and lays them out again from that record
 * for any DPI. RecordPanelLayout has to run first, as the other functions read the DPI, size, font
 * and rectangles it leaves in panelRoom. RescaleControlPanel then sets fonts and moves the
 * controls, and PlaceControlPanel sets the panel and its slider beside the canvas.
 */
#include "panel/panel_scale.h"

#include <vector>

#include "common/control_ids.h"
#include "common/system_function.h"
#include "common/viewer_state.h"
#include "common/window_fit.h"
#include "panel/colour_tips.h"
#include "panel/control_rect.h"
#include "panel/panel_fit.h"
#include "panel/panel_room.h"

namespace {

// DIALOG_DPI_CHANGE_BEHAVIORS: DDC_DISABLE_ALL.
constexpr DWORD dialogScalingDisabled = 0x0001;

bool IsHexText(HWND control) {
    return SlotOfHexText(GetDlgCtrlID(control)) >= 0;
}

// A combo box's size includes its list, as the panel's template gives it;
// its window rectangle is only the closed box.
RECT LaidOutRect(HWND control, HWND parent) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"ComboBox") != 0) return RectInParent(control, parent);
    RECT rect = {};
    SendMessageW(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // The list's rectangle comes in screen coordinates; both corners are mapped into the panel's.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

BOOL CALLBACK RecordControl(HWND control, LPARAM dialog) {
    // EnumChildWindows also visits children of controls, whose places are not relative to the
    // panel; they are passed over, and TRUE keeps the enumeration going.
    if (GetParent(control) != reinterpret_cast<HWND>(dialog)) return TRUE;
    panelRoom.layoutAtCreation.controls.push_back({control, LaidOutRect(control, reinterpret_cast<HWND>(dialog))});
    return TRUE;
}

int32_t AtScale(int32_t length, int dpi) {
    return RescaledLength(length, panelRoom.layoutAtCreation.dpi, dpi);
}

}  // namespace

void KeepPanelScalingToProgram(HWND dialog) {
    using SetBehaviour = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    const auto setBehaviour = SystemFunction<SetBehaviour>(L"user32.dll", "SetDialogDpiChangeBehavior");
    // Looked up at run time, since older Windows versions lack the function; there the call is
    // skipped.
    if (setBehaviour) setBehaviour(dialog, dialogScalingDisabled, dialogScalingDisabled);
}

void RecordPanelLayout(HWND dialog, int dpi) {
    PanelLayout& layout = panelRoom.layoutAtCreation;
    // Starts from an empty record, because RecordControl only appends.
    layout = PanelLayout{};
    layout.dpi = dpi;
    RECT panel = {};
    GetWindowRect(dialog, &panel);
    layout.size = {panel.right - panel.left, panel.bottom - panel.top};
    layout.templateFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (layout.templateFont) GetObjectW(layout.templateFont, sizeof layout.font, &layout.font);
    EnumChildWindows(dialog, RecordControl, reinterpret_cast<LPARAM>(dialog));
}

int PanelLayoutDpi() {
    return panelRoom.layoutAtCreation.dpi;
}

SIZE PanelLayoutSize() {
    return panelRoom.layoutAtCreation.size;
}

void RescaleControlPanel(HWND dialog, int dpi) {
    // A creation DPI of 0 means nothing is recorded yet, and AtScale would have nothing to scale
    // from.
    if (!dialog || panelRoom.layoutAtCreation.dpi <= 0 || dpi <= 0) return;
    PanelFonts& fonts = panelRoom.fonts;
    // The fonts replaced are deleted as this returns, once nothing uses them.
    const OwnedFont hexTextBefore = fonts.LoadHexText(dpi);
    const OwnedFont controlsBefore =
        fonts.LoadControls(panelRoom.layoutAtCreation.font, panelRoom.layoutAtCreation.dpi, dpi);
    fonts.AssignHexText(dialog);
    const HFONT controlFont = PanelControlsFont();
    for (const ControlAtCreation& c : panelRoom.layoutAtCreation.controls) {
        // Edges are scaled, not widths, so controls that touch still touch: from 96 to 144 DPI,
        // edges 10 and 50 become 15 and 75.
        const int left = AtScale(c.rect.left, dpi), top = AtScale(c.rect.top, dpi);
        const int right = AtScale(c.rect.right, dpi), bottom = AtScale(c.rect.bottom, dpi);
        // The hex texts already have their own font from AssignHexText, which this one would
        // replace.
        if (controlFont && !IsHexText(c.control)) {
            SendMessageW(c.control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont), FALSE);
        }
        MoveWindow(c.control, left, top, right - left, bottom - top, FALSE);
    }
    // Only after the loop, which put the box back to its scaled width at creation: the fit
    // measures the box's new font and the room beside its moved neighbours.
    FitGranularityBox(dialog);
    PlaceColourTips(dialog);
    // The moves and font changes above did not repaint, so the panel is drawn once, here.
    InvalidateRect(dialog, nullptr, TRUE);
}

HFONT PanelControlsFont() {
    const HFONT made = panelRoom.fonts.Controls();
    return made ? made : panelRoom.layoutAtCreation.templateFont;
}

void PlaceControlPanel(HWND dialog, int height) {
    const ScaledGeometry& g = viewer.scaled;
    const int width = AtScale(panelRoom.layoutAtCreation.size.cx, g.dpi);
    MoveWindow(dialog, g.panelLeft, g.canvasOrigin, width, height, TRUE);
    HWND slider = GetDlgItem(dialog, IDC_CUT_SLIDER);
    // The slider keeps its present width, so the panel should already be rescaled to the current
    // DPI.
    const RECT sliderRect = RectInParent(slider, dialog);
    MoveWindow(slider, 0, 0, sliderRect.right - sliderRect.left, g.canvasSize, TRUE);
}
