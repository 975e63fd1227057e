#include "panel/control_panel.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "app/viewer_state.h"
#include "panel/levels.h"
#include "render/frame.h"
#include "render/projection.h"

namespace {

LRESULT SendToControl(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessageA(viewer.controlPanel, id, message, wParam, lParam);
}

void WriteLevelText(int32_t level) {
    char text[16];
    wsprintfA(text, "%d", level);
    SetDlgItemTextA(viewer.controlPanel, PanelId::levelText, text);
}

// The level text doubles as the record of the level last shown.
int32_t LevelTextNumber() {
    char text[16] = {};
    GetDlgItemTextA(viewer.controlPanel, PanelId::levelText, text, sizeof text);
    return std::atoi(text);
}

void SetLevelSpinPosition(int32_t level) {
    SendToControl(PanelId::levelSpin, UDM_SETPOS, 0, MAKELPARAM(level, 0));
}

RECT WindowRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

void FillControls(HWND dialog) {
    HWND box = GetDlgItem(dialog, PanelId::granularityBox);
    for (int i = 0; i < granularityChoiceCount; ++i) {
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(granularityChoices[i]));
        if (GranularityChoiceValue(i) == viewer.granularity) SendMessageA(box, CB_SETCURSEL, i, 0);
    }
    const int modeButton = viewer.interactionMode == 4 ? PanelId::rotateButton
                                                      : PanelId::pickTargetBase + viewer.interactionMode;
    SendDlgItemMessageA(dialog, modeButton, BM_SETCHECK, 1, 0);
    for (int slot = 0; slot < 4; ++slot) {
        SendDlgItemMessageA(dialog, PanelId::hexTextBase + slot, WM_SETFONT,
                            reinterpret_cast<WPARAM>(viewer.panelFont), 0);
    }
    for (int slot = 0; slot < 4; ++slot) {
        char text[hexColorTextSize];
        FormatHexColorText(viewer.pickedColors[slot], text);
        SetDlgItemTextA(dialog, PanelId::hexTextBase + slot, text);
    }
    SendDlgItemMessageA(dialog, PanelId::cutModeBase + viewer.cutMode, BM_SETCHECK, 1, 0);
    SendDlgItemMessageA(dialog, PanelId::brightnessBox, BM_SETCHECK, viewer.brightnessCorrection ? 1 : 0, 0);
    SendDlgItemMessageA(dialog, PanelId::cutSlider, TBM_SETRANGE, 0, 0x7FFF0000);
    SendDlgItemMessageA(dialog, PanelId::cutSlider, TBM_SETPAGESIZE, 0, 512);
    SendDlgItemMessageA(dialog, PanelId::cutSlider, TBM_SETLINESIZE, 0, 128);
    SendDlgItemMessageA(dialog, PanelId::cutSlider, TBM_SETPOS, 1, viewer.cutPosition);
    SyncLevelControls();
}

BOOL OnInitDialog(HWND dialog) {
    PlaceControlPanel(dialog);
    FillControls(dialog);
    return FALSE;
}

void OnPickTargetButton(int slot) {
    const int8_t before = viewer.interactionMode;
    viewer.interactionMode = static_cast<int8_t>(slot);
    if (before == 4) RenderFrame(1);
}

void OnRotateButton() {
    const int8_t before = viewer.interactionMode;
    viewer.interactionMode = 4;
    if (before != 4) RenderFrame(1);
}

void OnCutModeButton(int mode) {
    if (mode == viewer.cutMode) return;
    viewer.cutMode = static_cast<int8_t>(mode);
    SyncLevelControls();
    RenderFrame(viewer.cutPosition != 0 ? 1 : 0);
}

void OnClearButton() {
    if (viewer.cutPosition == 0) return;
    viewer.cutPosition = 0;
    SendToControl(PanelId::cutSlider, TBM_SETPOS, 1, 0);
    SyncLevelControls();
    RenderFrame(1);
}

void OnBrightnessBox() {
    viewer.brightnessCorrection = SendToControl(PanelId::brightnessBox, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    RenderFrame(1);
}

void OnButtonClicked(int id) {
    if (id >= PanelId::pickTargetBase && id <= PanelId::pickTargetBase + 3) {
        OnPickTargetButton(id - PanelId::pickTargetBase);
    } else if (id == PanelId::rotateButton) {
        OnRotateButton();
    } else if (id >= PanelId::cutModeBase + 1 && id <= PanelId::cutModeBase + 3) {
        OnCutModeButton(id - PanelId::cutModeBase);
    } else if (id == PanelId::clearButton) {
        OnClearButton();
    } else if (id == PanelId::brightnessBox) {
        OnBrightnessBox();
    }
    SetFocus(viewer.mainWindow);
}

void OnGranularityChosen() {
    const LRESULT index = SendToControl(PanelId::granularityBox, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < granularityChoiceCount) {
        const int value = GranularityChoiceValue(static_cast<int>(index));
        if (value != viewer.granularity) {
            viewer.granularity = static_cast<int16_t>(value);
            DeriveStepAndRadius(viewer);
            SyncLevelControls();
            ComputeAxisVectors(viewer);
            RenderFrame(1);
        }
    }
    SetFocus(viewer.mainWindow);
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
        // swallow the main window's keys, Alt+F4 among them.
        SetFocus(viewer.mainWindow);
    }
    return FALSE;
}

BOOL OnSliderScroll(WPARAM wParam) {
    const int code = LOWORD(wParam);
    const bool tracking = code == TB_LINEUP || code == TB_LINEDOWN || code == TB_PAGEUP ||
                          code == TB_PAGEDOWN || code == TB_THUMBTRACK;
    if (!tracking && code != TB_ENDTRACK) return FALSE;
    const int32_t position = static_cast<int32_t>(SendToControl(PanelId::cutSlider, TBM_GETPOS, 0, 0));
    const int32_t level = CutLevelFromPosition(position);
    if (tracking) {
        if (level != LevelTextNumber()) WriteLevelText(level);
        return FALSE;
    }
    WriteLevelText(level);
    if (position == viewer.cutPosition) return FALSE;
    viewer.cutPosition = position;
    SetLevelSpinPosition(level);
    RenderFrame(1);
    return FALSE;
}

BOOL OnSpinScroll(WPARAM wParam) {
    if (LOWORD(wParam) != SB_THUMBPOSITION) return FALSE;
    const LRESULT spin = SendToControl(PanelId::levelSpin, UDM_GETPOS, 0, 0);
    const int32_t level = static_cast<int16_t>(LOWORD(spin));
    if (level == LevelTextNumber()) return FALSE;
    SetCutFromLevel(level);
    RenderFrame(1);
    return TRUE;
}

INT_PTR OnControlColour(HWND control) {
    const int id = GetDlgCtrlID(control);
    if (id >= PanelId::swatchFrameTop && id <= PanelId::swatchFrameBottom) {
        return reinterpret_cast<INT_PTR>(viewer.pickedBrushes[0]);
    }
    if (id >= PanelId::colourSwatchBase + 1 && id <= PanelId::colourSwatchBase + 3) {
        return reinterpret_cast<INT_PTR>(viewer.pickedBrushes[id - PanelId::colourSwatchBase]);
    }
    return FALSE;
}

BOOL OnSysCommand(HWND dialog, WPARAM wParam) {
    if (wParam != SC_CLOSE) return FALSE;
    DestroyWindow(dialog);
    return TRUE;
}

}  // namespace

void PlaceControlPanel(HWND dialog) {
    viewer.controlPanel = dialog;
    HWND mainWindow = viewer.mainWindow;

    // The main window is still 0 x 0 here, so its measured client area says
    // nothing about its frame; the frame follows from its styles instead.
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(mainWindow, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(mainWindow, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;

    const RECT panelRect = WindowRectOf(dialog);
    const int panelWidth = panelRect.right - panelRect.left;
    const int panelHeight = panelRect.bottom - panelRect.top;

    const int width = frameWidth + panelWidth + 528;
    const int height = frameHeight + std::max(panelHeight, 512) + 16;
    MoveWindow(dialog, 520, 8, panelWidth, height, TRUE);
    MoveWindow(mainWindow, (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2, width, height, TRUE);

    HWND slider = GetDlgItem(dialog, PanelId::cutSlider);
    const RECT sliderRect = WindowRectOf(slider);
    MoveWindow(slider, 0, 0, sliderRect.right - sliderRect.left, 512, TRUE);
}

void SetCutFromLevel(int32_t level) {
    WriteLevelText(level);
    const int levelCount = CutLevelFromPosition(cutPositionMax) + 1;
    viewer.cutPosition = PositionForLevel(level, levelCount);
    SendToControl(PanelId::cutSlider, TBM_SETPOS, 1, viewer.cutPosition);
}

void SyncLevelControls() {
    const int32_t level = CutLevelFromPosition(viewer.cutPosition);
    const int32_t top = CutLevelFromPosition(cutPositionMax);
    SendToControl(PanelId::levelSpin, UDM_SETRANGE, 0, MAKELPARAM(top, 0));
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
        case WM_HSCROLL:
            return OnSpinScroll(wParam);
        case WM_VSCROLL:
            return OnSliderScroll(wParam);
        case WM_CTLCOLORSTATIC:
            return OnControlColour(reinterpret_cast<HWND>(lParam));
        default:
            return FALSE;
    }
}
