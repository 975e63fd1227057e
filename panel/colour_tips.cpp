#include "panel/colour_tips.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "panel/colour_tip_text.h"
#include "panel/panel_room.h"
#include "panel/panel_scale.h"

namespace {

// The controls that show a slot's colour, each a tool of its own: every
// slot's swatch, then every slot's hex text.
std::vector<int> TipControls() {
    std::vector<int> ids;
    for (const SlotControls& s : slotControls) {
        for (int id = s.firstSwatch; id <= s.lastSwatch; ++id) ids.push_back(id);
    }
    for (const SlotControls& s : slotControls) ids.push_back(s.hexText);
    return ids;
}

// The width at which the tooltip breaks its lines, at 100 %; only its CR LFs
// break them, as every line is shorter.
constexpr int tipWidthAt100 = 480;

// The tool that shows the tip of a slot control with the keyboard focus,
// beside the control rather than at the pointer; no control has its id.
constexpr UINT_PTR focusToolId = 1;

TTTOOLINFOW FocusTool(HWND dialog) {
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dialog;
    tool.uId = focusToolId;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    return tool;
}

// The focus moved to `window`: a slot control shows its tip under itself,
// anything else hides the tip that the focus showed.
void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    ColourTips& tips = panelRoom.tips;
    if (!tips.window.IsSet() || object != OBJID_CLIENT) return;
    TTTOOLINFOW tool = FocusTool(viewer.controlPanel);
    const int slot = SlotShownByWindow(window);
    if (slot < 0) {
        if (tips.focusedSlot >= 0) {
            SendMessageW(tips.window.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        }
        tips.focusedSlot = -1;
        return;
    }
    tips.focusedSlot = slot;
    RECT rect = {};
    GetWindowRect(window, &rect);
    SendMessageW(tips.window.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tips.window.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(rect.left, rect.bottom));
    SendMessageW(tips.window.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

// The tool of one control, in the form the common controls of version 5 take.
TTTOOLINFOW ToolOf(HWND dialog, int id) {
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = static_cast<UINT_PTR>(id);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    HWND control = GetDlgItem(dialog, id);
    GetWindowRect(control, &tool.rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&tool.rect), 2);
    return tool;
}

}  // namespace

int SlotShownByWindow(HWND window) {
    if (!window || !viewer.controlPanel || GetParent(window) != viewer.controlPanel) return -1;
    return SlotShownBy(GetDlgCtrlID(window));
}

int SlotAtScreenPoint(POINT point) {
    if (!viewer.controlPanel) return -1;
    POINT inPanel = point;
    ScreenToClient(viewer.controlPanel, &inPanel);
    HWND control = ChildWindowFromPointEx(viewer.controlPanel, inPanel, CWP_SKIPINVISIBLE);
    if (!control || control == viewer.controlPanel) return -1;
    return SlotShownByWindow(control);
}

void CreateColourTips(HWND dialog) {
    ColourTips& tips = panelRoom.tips;
    tips = ColourTips{};
    tips.window.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                                      viewer.appInstance, nullptr));
    if (!tips.window.IsSet()) return;
    for (int id : TipControls()) {
        TTTOOLINFOW tool = ToolOf(dialog, id);
        SendMessageW(tips.window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TTTOOLINFOW focusTool = FocusTool(dialog);
    SendMessageW(tips.window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&focusTool));
    tips.focusHook.reset(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent,
                                         GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT));
    // Long enough for any colour's tip to stay up while it is read.
    SendMessageW(tips.window.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    PlaceColourTips(dialog);
}

void DestroyColourTips() {
    ColourTips& tips = panelRoom.tips;
    tips.focusHook.reset();
    tips.window.reset();
    tips.focusedSlot = -1;
}

void PlaceColourTips(HWND dialog) {
    const HWND tips = panelRoom.tips.window.get();
    if (!tips) return;
    for (int id : TipControls()) {
        TTTOOLINFOW tool = ToolOf(dialog, id);
        SendMessageW(tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The face of the panel's labels, at the window's scale.
    SendMessageW(tips, WM_SETFONT, reinterpret_cast<WPARAM>(PanelControlsFont()), FALSE);
    SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, ScaleLength(tipWidthAt100, viewer.scaled.dpi));
}

bool OnColourTipNotify(const NMHDR* header) {
    ColourTips& tips = panelRoom.tips;
    if (!tips.window.IsSet() || header->hwndFrom != tips.window.get() || header->code != TTN_GETDISPINFOW) return false;
    auto* info = const_cast<NMTTDISPINFOW*>(reinterpret_cast<const NMTTDISPINFOW*>(header));
    const int slot = header->idFrom == focusToolId ? tips.focusedSlot : SlotShownBy(static_cast<int>(header->idFrom));
    if (slot < 0) return false;
    const std::u16string text = ColourTipText(slot, viewer.pickedColors, viewer.language);
    tips.shown.assign(text.begin(), text.end());
    info->lpszText = &tips.shown[0];
    info->hinst = nullptr;
    return true;
}
