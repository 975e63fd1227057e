#include "panel/panel_language.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "panel/control_rect.h"
#include "panel/label_fit.h"
#include "panel/panel_room.h"

namespace {

// How far a label may grow, in dialog units of the template, by its Japanese
// text: the slider's edge on the left, the granularity box, the cut group's
// or the panel's edge on the right. A pick target button grows into its hex
// text, which keeps the room its own text needs. The labels of one group
// share their left and right edges, so that they stay lined up.
enum class Group { none, slots, cuts };
struct Room {
    const char16_t* japanese;
    int minLeft;
    int maxRight;
    Group group;
};
constexpr int besideSlider = 17;
constexpr Room rooms[] = {
    {u"\u7c92\u5ea6 \uff1a", besideSlider, 62, Group::none},     // 粒度 ：
    {u"\u8272\uff11", besideSlider, 0, Group::slots},            // 色１
    {u"\u8272\uff12", besideSlider, 0, Group::slots},            // 色２
    {u"\u8272\uff13", besideSlider, 0, Group::slots},            // 色３
    {u"\u80cc\u666f", besideSlider, 0, Group::slots},            // 背景
    {u"\u56de\u8ee2 \uff0f \u53cd\u8ee2", 24, 92, Group::none},  // 回転 ／ 反転
    {u"\u6c34\u5e73\u30ab\u30c3\u30c8", 28, 90, Group::cuts},    // 水平カット
    {u"\u5782\u76f4\u30ab\u30c3\u30c8", 28, 90, Group::cuts},    // 垂直カット
    {u"\u9802\u70b9\u30ab\u30c3\u30c8", 28, 90, Group::cuts},    // 頂点カット
    {u"\u8f1d\u5ea6\u88dc\u6b63", 24, 100, Group::none},         // 輝度補正
};

const Room* RoomOf(const std::u16string& japanese) {
    for (const Room& room : rooms) {
        if (japanese == room.japanese) return &room;
    }
    return nullptr;
}

int DialogUnitsX(HWND dialog, int units) {
    RECT rect = {0, 0, units, 0};
    MapDialogRect(dialog, &rect);
    return rect.right;
}

int TextWidth(HWND control, HFONT font, const std::wstring& text) {
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size.cx;
}

// The width a control needs for `text`: a push button its edges, a radio
// button or check box its box and the gap after it, a label nothing more.
int NeededWidth(HWND dialog, HWND control, const std::wstring& text) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const int width = TextWidth(control, font, text);
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    if (lstrcmpiW(className, L"Button") != 0) return width + 2;
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    if (style & BS_PUSHLIKE) return width + 2 * GetSystemMetrics(SM_CXEDGE) + 2;
    return width + DialogUnitsX(dialog, 14);
}

void MoveToSpan(HWND dialog, HWND control, Span span) {
    const RECT rect = RectInParent(control, dialog);
    MoveWindow(control, span.left, rect.top, span.right - span.left, rect.bottom - rect.top, FALSE);
}

// The hex text on the row of a pick target button, or null.
HWND HexTextBeside(HWND dialog, HWND button) {
    const int id = GetDlgCtrlID(button);
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (id == PickTargetButtonId(slot)) return GetDlgItem(dialog, HexTextId(slot));
    }
    return nullptr;
}

struct Label {
    HWND control;
    const Room* room;
    Span span;
    HWND hex;  // the hex text that gives way, on a pick target's row
};

// The room `control` takes for its English text, as far as its room reaches.
Label FittedLabel(HWND dialog, HWND control, const Room& room, const std::wstring& text) {
    const RECT own = RectInParent(control, dialog);
    int maxRight = DialogUnitsX(dialog, room.maxRight);
    HWND hex = room.group == Group::slots ? HexTextBeside(dialog, control) : nullptr;
    if (hex) {
        const RECT hexRect = RectInParent(hex, dialog);
        const int hexNeeds = TextWidth(hex, panelRoom.fonts.HexText(), L"FA FA FA") + 2 * GetSystemMetrics(SM_CXEDGE);
        maxRight = std::max<int>(own.right, hexRect.right - hexNeeds - DialogUnitsX(dialog, 1));
    }
    const Span grown = GrownSpan({own.left, own.right}, NeededWidth(dialog, control, text),
                                 DialogUnitsX(dialog, room.minLeft), maxRight);
    return {control, &room, grown, hex};
}

// Every label of a group spans what the widest of them needs.
void LineUp(std::vector<Label>& labels) {
    for (Label& label : labels) {
        if (label.room->group == Group::none) continue;
        for (const Label& other : labels) {
            if (other.room->group != label.room->group) continue;
            label.span.left = std::min(label.span.left, other.span.left);
            label.span.right = std::max(label.span.right, other.span.right);
        }
    }
}

void Place(HWND dialog, const Label& label) {
    const RECT own = RectInParent(label.control, dialog);
    if (label.span == Span{own.left, own.right}) return;
    MoveToSpan(dialog, label.control, label.span);
    if (label.hex && label.span.right > own.right) {
        const RECT hexRect = RectInParent(label.hex, dialog);
        MoveToSpan(dialog, label.hex, {label.span.right + DialogUnitsX(dialog, 1), hexRect.right});
    }
}

}  // namespace

void LabelPanelControls(HWND dialog, UiLanguage language) {
    if (language != UiLanguage::english) return;
    std::vector<Label> labels;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        wchar_t text[64] = {};
        const int length = GetWindowTextW(control, text, 64);
        if (length <= 0) continue;
        const std::u16string japanese(text, text + length);
        const char16_t* english = EnglishPanelLabel(japanese);
        if (!english) continue;
        const std::wstring wide(english, english + std::char_traits<char16_t>::length(english));
        SetWindowTextW(control, wide.c_str());
        if (const Room* room = RoomOf(japanese)) labels.push_back(FittedLabel(dialog, control, *room, wide));
    }
    LineUp(labels);
    for (const Label& label : labels) Place(dialog, label);
}
