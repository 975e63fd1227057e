/*
 * Turns messages from the panel's controls into changes of the shared viewer state, then brings
 * the dependent controls into line and renders a frame. The cut is held as viewer.cutPosition and
 * shown by the slider, the spin and the level text: SyncLevelControls refreshes the spin and the
 * text from it, while SetCutFromLevel goes from a level back to a position. Helpers that take no
 * dialog handle send through viewer.controlPanel, so OnInitDialog stores that handle before it
 * calls them.
 */
#include "panel/control_panel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cwchar>

#include "common/control_ids.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "panel/panel_accessible.h"
#include "panel/panel_fit.h"
#include "panel/colour_tips.h"
#include "panel/panel_keys.h"
#include "panel/panel_language.h"
#include "panel/panel_room.h"
#include "panel/panel_scale.h"
#include "panel/swatch_frames.h"
#include "render/frame.h"

PanelRoom panelRoom;

namespace {

// Room for any level as a decimal number.
constexpr int levelTextSize = 16;

LRESULT SendToControl(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageW(viewer.controlPanel, id, message, wParam, lParam);
}

void WriteLevelText(int32_t level) {
    wchar_t text[levelTextSize];
    wsprintfW(text, L"%d", level);
    SetDlgItemTextW(viewer.controlPanel, IDC_LEVEL_TEXT, text);
}

// The level text doubles as the record of the level last shown.
int32_t LevelTextNumber() {
    wchar_t text[levelTextSize] = {};
    GetDlgItemTextW(viewer.controlPanel, IDC_LEVEL_TEXT, text, levelTextSize);
    // An empty text reads as level 0.
    return static_cast<int32_t>(std::wcstol(text, nullptr, 10));
}

void SetLevelSpinPosition(int32_t level) {
    SendToControl(IDC_LEVEL_SPIN, UDM_SETPOS, 0, MAKELPARAM(level, 0));
}

// The closing SyncLevelControls sends through viewer.controlPanel, not through `dialog`, so that
// handle must be stored before this runs.
void FillControls(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_GRANULARITY_BOX);
    for (int i = 0; i < granularityChoiceCount; ++i) {
        wchar_t text[granularityTextSize];
        FormatGranularityText(granularityChoices[i], text);
        // The items go in in the array's order, because OnGranularityChosen takes the box's index
        // as an index into granularityChoices; a sorted box would yield the wrong value.
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        if (granularityChoices[i] == viewer.granularity) SendMessageW(box, CB_SETCURSEL, i, 0);
    }
    const int modeButton =
        viewer.interactionMode == rotateMode ? IDC_ROTATE_BUTTON : PickTargetButtonId(viewer.interactionMode);
    SendDlgItemMessageW(dialog, modeButton, BM_SETCHECK, 1, 0);
    panelRoom.fonts.AssignHexText(dialog);
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        wchar_t text[hexColourTextSize];
        FormatHexColourText(viewer.pickedColors[slot], text);
        SetDlgItemTextW(dialog, HexTextId(slot), text);
    }
    SendDlgItemMessageW(dialog, CutModeButtonId(viewer.cutMode), BM_SETCHECK, 1, 0);
    SendDlgItemMessageW(dialog, IDC_BRIGHTNESS_BOX, BM_SETCHECK, viewer.brightnessCorrection ? 1 : 0, 0);
    // The range goes in before the position: a trackbar starts with the range 0 to 100 and would
    // pull a larger position down to 100.
    SendDlgItemMessageW(dialog, IDC_CUT_SLIDER, TBM_SETRANGE, 0, MAKELPARAM(0, cutPositionMax));
    SendDlgItemMessageW(dialog, IDC_CUT_SLIDER, TBM_SETPAGESIZE, 0, cutSliderPage);
    SendDlgItemMessageW(dialog, IDC_CUT_SLIDER, TBM_SETLINESIZE, 0, cutSliderLine);
    SendDlgItemMessageW(dialog, IDC_CUT_SLIDER, TBM_SETPOS, 1, viewer.cutPosition);
    SyncLevelControls();
}

// The hex texts are tab stops too, read-only as statics are, so that the
// keyboard reaches their tips and their list of notations (Shift+F10).
void MakeHexTextsTabStops(HWND dialog) {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        const HWND text = GetDlgItem(dialog, HexTextId(slot));
        SetWindowLongW(text, GWL_STYLE, GetWindowLongW(text, GWL_STYLE) | WS_TABSTOP);
    }
}

BOOL OnInitDialog(HWND dialog) {
    viewer.controlPanel = dialog;
    KeepPanelScalingToProgram(dialog);
    LabelPanelControls(dialog, viewer.language);
    FitGranularityBox(dialog);
    DrawButtonsAtTheWindowsScale(dialog);
    RecordPanelLayout(dialog, viewer.scaled.dpi);
    FillControls(dialog);
    MakeHexTextsTabStops(dialog);
    StandInFrontOfControls(dialog);
    FrameSwatches(dialog);
    CreateColourTips(dialog);
    // FALSE keeps the dialog manager from moving the focus to a control of the panel.
    return FALSE;
}

// The slot's number doubles as the interaction mode. Going from one slot to another only needs
// ShowPickTarget; leaving rotate mode also draws the whole frame anew.
void OnPickTargetButton(int slot) {
    const int8_t before = viewer.interactionMode;
    SetInteractionMode(viewer, static_cast<int8_t>(slot));
    ShowPickTarget();
    if (before == rotateMode) RenderFrame(FrameRedraw::Full);
}

void OnRotateButton() {
    const int8_t before = viewer.interactionMode;
    SetInteractionMode(viewer, rotateMode);
    ShowPickTarget();
    if (before != rotateMode) RenderFrame(FrameRedraw::Full);
}

void OnCutModeButton(int mode) {
    if (mode == viewer.cutMode) return;
    viewer.cutMode = static_cast<int8_t>(mode);
    // The slider position stays as it is; the level it stands for is worked out again among the
    // new mode's levels.
    SyncLevelControls();
    RenderFrame(viewer.cutPosition != 0 ? FrameRedraw::Full : FrameRedraw::StripOnly);
}

void OnClearButton() {
    if (viewer.cutPosition == 0) return;
    viewer.cutPosition = 0;
    // TBM_SETPOS sends no scroll message back, so the spin and the text have to be brought to the
    // cleared position here.
    SendToControl(IDC_CUT_SLIDER, TBM_SETPOS, 1, 0);
    SyncLevelControls();
    RenderFrame(FrameRedraw::Full);
}

void OnBrightnessBox() {
    viewer.brightnessCorrection = SendToControl(IDC_BRIGHTNESS_BOX, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    RenderFrame(FrameRedraw::Full);
}

// After a command the focus goes to the main window; one sent as a control
// loses the focus leaves it where it goes.
void FocusAfterCommand() {
    if (!FocusLeavingControl()) SetFocus(viewer.mainWindow);
}

// A button pressed from the keyboard keeps the focus, so that the next Tab
// goes on from it; a click gives it to the main window.
void FocusAfterButton() {
    if (!CommandFromKeyboard()) FocusAfterCommand();
}

void OnButtonClicked(int id) {
    if (SlotOfPickButton(id) >= 0) {
        OnPickTargetButton(SlotOfPickButton(id));
    } else if (id == IDC_ROTATE_BUTTON) {
        OnRotateButton();
    } else if (CutModeOfButton(id) != 0) {
        OnCutModeButton(CutModeOfButton(id));
    } else if (id == IDC_CLEAR_BUTTON) {
        OnClearButton();
    } else if (id == IDC_BRIGHTNESS_BOX) {
        OnBrightnessBox();
    }
    FocusAfterButton();
}

void OnGranularityChosen() {
    const LRESULT index = SendToControl(IDC_GRANULARITY_BOX, CB_GETCURSEL, 0, 0);
    // With nothing selected the index is CB_ERR, which is -1, and the granularity stays as it was.
    if (index >= 0 && index < granularityChoiceCount) {
        const int value = granularityChoices[index];
        if (value != viewer.granularity) {
            viewer.granularity = static_cast<int16_t>(value);
            DeriveGeometry(viewer);
            SyncLevelControls();
            RenderFrame(FrameRedraw::Full);
        }
    }
    FocusAfterCommand();
}

BOOL OnCommand(WPARAM wParam) {
    const int code = HIWORD(wParam);
    const int id = LOWORD(wParam);
    if (code == BN_CLICKED) {
        OnButtonClicked(id);
    } else if (code == CBN_SELCHANGE) {
        OnGranularityChosen();
    } else if (code == CBN_CLOSEUP) {
        // The list closed without a change: the box would keep the focus and
        // swallow the main window's keys; the focus goes to the main window,
        // as after a choice.
        FocusAfterCommand();
    }
    return FALSE;
}

// While the slider moves, only the level text follows it. The position is stored and the frame
// rendered once, at TB_ENDTRACK, so a drag causes no full redraw at each step.
BOOL OnSliderScroll(WPARAM wParam) {
    const int code = LOWORD(wParam);
    const bool tracking =
        code == TB_LINEUP || code == TB_LINEDOWN || code == TB_PAGEUP || code == TB_PAGEDOWN || code == TB_THUMBTRACK;
    if (!tracking && code != TB_ENDTRACK) return FALSE;
    const int32_t position = static_cast<int32_t>(SendToControl(IDC_CUT_SLIDER, TBM_GETPOS, 0, 0));
    const int32_t level = CutLevelFromPosition(viewer, position);
    if (tracking) {
        // Many positions share one level, so the text is rewritten only when the level differs
        // from the one shown.
        if (level != LevelTextNumber()) WriteLevelText(level);
        return FALSE;
    }
    WriteLevelText(level);
    if (position == viewer.cutPosition) return FALSE;
    viewer.cutPosition = position;
    SetLevelSpinPosition(level);
    RenderFrame(FrameRedraw::Full);
    return FALSE;
}

BOOL OnSpinScroll(WPARAM wParam) {
    if (LOWORD(wParam) != SB_THUMBPOSITION) return FALSE;
    const LRESULT spin = SendToControl(IDC_LEVEL_SPIN, UDM_GETPOS, 0, 0);
    // The low word is the position as a signed 16-bit number and the high word an error flag:
    // 0xFFFF in the low word reads as -1, not as 65535.
    const int32_t level = static_cast<int16_t>(LOWORD(spin));
    if (level == LevelTextNumber()) return FALSE;
    // Moves the slider and writes the text; the spin already stands at the level.
    SetCutFromLevel(level);
    RenderFrame(FrameRedraw::Full);
    return TRUE;
}

void InvalidateSwatches(int slot) {
    for (int id = slotControls[slot].firstSwatch; id <= slotControls[slot].lastSwatch; ++id) {
        InvalidateRect(GetDlgItem(viewer.controlPanel, id), nullptr, TRUE);
    }
}

// A dialog procedure returns the brush for this message directly as its result. The brush still
// belongs to viewer.pickedBrushes and must outlive the painting; FALSE leaves other statics with
// their default colours.
INT_PTR OnControlColour(HWND control) {
    const int slot = SlotOfSwatch(GetDlgCtrlID(control));
    if (slot < 0) return FALSE;
    return reinterpret_cast<INT_PTR>(viewer.pickedBrushes[slot].get());
}

// The panel's fonts go with the panel, once its controls, which used them, are gone.
BOOL OnPanelDestroyed() {
    panelRoom.fonts.Release();
    return FALSE;
}

BOOL OnSysCommand(HWND dialog, WPARAM wParam) {
    if (wParam != SC_CLOSE) return FALSE;
    DestroyWindow(dialog);
    return TRUE;
}

}  // namespace

// The brush is replaced before the swatches are invalidated, as their repaint fetches it through
// OnControlColour. The colour is stored before the announcement, because a client that then asks
// for the name gets one worked out from pickedColors.
void SetPickedColour(int slot, Rgb colour) {
    viewer.pickedColors[slot] = colour;
    wchar_t text[hexColourTextSize];
    FormatHexColourText(colour, text);
    SetWindowTextW(GetDlgItem(viewer.controlPanel, HexTextId(slot)), text);
    viewer.pickedBrushes[slot].reset(CreateSolidBrush(ToColorRef(colour)));
    InvalidateSwatches(slot);
    AnnounceSlotColour(slot);
}

void CheckPickTargetButton(int slot) {
    for (const SlotControls& s : slotControls) {
        // A number that belongs to no slot unchecks all of these buttons.
        SendToControl(s.pickButton, BM_SETCHECK, s.slot == slot ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void CreateSwatchBrushes() {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        viewer.pickedBrushes[slot].reset(CreateSolidBrush(ToColorRef(viewer.pickedColors[slot])));
    }
}

void DeleteSwatchBrushes() {
    for (OwnedBrush& brush : viewer.pickedBrushes) brush.reset();
}

// Leaves the spin and the frame to the caller. With 4 levels, level 1 gives (32767 / 4) / 2 +
// round(8191.75) = 4095 + 8192 = 12287, the middle of its band; level 0 gives 4095, not the 0 that
// OnClearButton sets.
void SetCutFromLevel(int32_t level) {
    WriteLevelText(level);
    viewer.cutPosition = PositionForLevel(level, CutLevelCount(viewer));
    SendToControl(IDC_CUT_SLIDER, TBM_SETPOS, 1, viewer.cutPosition);
}

void SyncLevelControls() {
    const int32_t level = CutLevelFromPosition(viewer, viewer.cutPosition);
    const int32_t top = CutLevelCount(viewer) - 1;
    // The low word is the upper limit and the high word the lower. The range comes before the
    // position, which the spin would otherwise clamp to the old range.
    SendToControl(IDC_LEVEL_SPIN, UDM_SETRANGE, 0, MAKELPARAM(top, 0));
    SetLevelSpinPosition(level);
    WriteLevelText(level);
}

INT_PTR CALLBACK ControlPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(dialog);
        case WM_COMMAND:
            return OnCommand(wParam);
        case WM_SYSCOMMAND:
            return OnSysCommand(dialog, wParam);
        case WM_NCDESTROY:
            return OnPanelDestroyed();
        // The direction of the scroll message alone tells the spin from the slider, so a further
        // scrolling control would need a test of lParam.
        case WM_HSCROLL:
            return OnSpinScroll(wParam);
        case WM_VSCROLL:
            return OnSliderScroll(wParam);
        case WM_CTLCOLORSTATIC:
            return OnControlColour(reinterpret_cast<HWND>(lParam));
        case WM_SIZE:
            // Laid out anew: the tips follow their controls.
            PlaceColourTips(dialog);
            return FALSE;
        case WM_LBUTTONDOWN:
            return OnPanelLeftButton(dialog, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NOTIFY:
            return OnColourTipNotify(reinterpret_cast<const NMHDR*>(lParam));
        // Arrives while the controls still exist, WM_NCDESTROY after they are gone: the tooltip,
        // which uses the panel's font, goes before the fonts are released.
        case WM_DESTROY:
            DestroyColourTips();
            return FALSE;
        default:
            return FALSE;
    }
}
