// The language of the program's texts on the system it runs on: Japanese
// with a Japanese face, English in a prefix with DejaVu's fonts alone, which
// have no glyph for the Japanese labels (TINTBOX_EXPECTED_LANGUAGE=english).
// The labels, the window menu, the tooltip and the accessible names follow;
// every English label is wholly visible in its control, and no control
// overlaps another.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "common/control_ids.h"
#include "common/ui_language.h"
#include "common/viewer_state.h"
#include "panel/colour_tip_text.h"
#include "panel/panel_room.h"
#include "support/accessible.h"
#include "support/app_session.h"

namespace {

UiLanguage ExpectedLanguage() {
    const char* text = std::getenv("TINTBOX_EXPECTED_LANGUAGE");
    return text && std::string(text) == "english" ? UiLanguage::english : UiLanguage::japanese;
}

bool English() {
    return ExpectedLanguage() == UiLanguage::english;
}

std::wstring Wide(const char16_t* text) {
    return std::wstring(text, text + std::char_traits<char16_t>::length(text));
}

std::wstring TextOf(HWND control) {
    wchar_t text[128] = {};
    GetWindowTextW(control, text, 128);
    return text;
}

RECT RectInPanel(HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, viewer.controlPanel, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int TextWidth(HWND control, HFONT font, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size.cx;
}

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

constexpr int staticLabel = -1;

// The labelled controls and the text each shows, by the template's id where
// it has one.
struct Labelled {
    int id;  // staticLabel for the granularity label
    const char16_t* japanese;
};
const Labelled labelled[] = {
    {staticLabel, u"\u7c92\u5ea6 \uff1a"},
    {IDC_PICK_COLOUR_1, u"\u8272\uff11"},
    {IDC_PICK_COLOUR_2, u"\u8272\uff12"},
    {IDC_PICK_COLOUR_3, u"\u8272\uff13"},
    {IDC_PICK_BACKGROUND, u"\u80cc\u666f"},
    {IDC_ROTATE_BUTTON, u"\u56de\u8ee2 \uff0f \u53cd\u8ee2"},
    {IDC_HORIZONTAL_CUT, u"\u6c34\u5e73\u30ab\u30c3\u30c8"},
    {IDC_VERTICAL_CUT, u"\u5782\u76f4\u30ab\u30c3\u30c8"},
    {IDC_VERTEX_CUT, u"\u9802\u70b9\u30ab\u30c3\u30c8"},
    {IDC_BRIGHTNESS_BOX, u"\u8f1d\u5ea6\u88dc\u6b63"},
};

std::wstring ShownText(const Labelled& label) {
    return English() ? Wide(EnglishPanelLabel(label.japanese)) : Wide(label.japanese);
}

HWND ControlOf(const Labelled& label) {
    if (label.id != staticLabel) return Item(label.id);
    for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (TextOf(control) == ShownText(label)) return control;
    }
    return nullptr;
}

// The access letter of a menu item's text, upper case; 0 for none.
wchar_t LetterOf(const std::wstring& text) {
    const size_t amp = text.find(L'&');
    return amp == std::wstring::npos || amp + 1 >= text.size() ? 0 : std::towupper(text[amp + 1]);
}

class LanguageTest : public ProgramTest {};

}  // namespace

TEST_F(LanguageTest, TheLanguageFollowsTheFacesOfTheSystem) {
    EXPECT_EQ(viewer.language, ExpectedLanguage());
}

TEST_F(LanguageTest, EachLabelShowsItsTextWhole) {
    for (const Labelled& label : labelled) {
        HWND control = ControlOf(label);
        SCOPED_TRACE(Narrow(ShownText(label)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TextOf(control), ShownText(label));
        if (!English()) continue;
        const RECT rect = RectInPanel(control);
        const int text = TextWidth(control, FontOf(control), TextOf(control));
        // A push button's text stands inside its edges; a radio button's and
        // a check box's after the box and its gap (12 dialog units).
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        RECT box = {0, 0, 12, 0};
        MapDialogRect(viewer.controlPanel, &box);
        const int margin = label.id == staticLabel ? 0 : (style & BS_PUSHLIKE) ? 4 : box.right;
        EXPECT_LE(text + margin, rect.right - rect.left);
    }
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        HWND hex = Item(HexTextId(slot));
        const RECT rect = RectInPanel(hex);
        EXPECT_LE(TextWidth(hex, panelRoom.fonts.HexText(), Wide(u"FA FA FA")), rect.right - rect.left - 2)
            << "hex text " << slot;
    }
}

// No control covers another (the group box holds the cut controls; the
// swatch frame's bars meet the swatches), and each stays inside the panel.
TEST_F(LanguageTest, NoControlOverlapsAnotherOrLeavesThePanel) {
    RECT panel = {};
    GetClientRect(viewer.controlPanel, &panel);
    std::vector<HWND> controls;
    for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!IsWindowVisible(control)) continue;
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        wchar_t className[16] = {};
        GetClassNameW(control, className, 16);
        if (lstrcmpiW(className, L"Button") == 0 && (style & 0xF) == BS_GROUPBOX) continue;
        controls.push_back(control);
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT a = RectInPanel(controls[i]);
        EXPECT_GE(a.left, panel.left);
        EXPECT_LE(a.right, panel.right);
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const RECT b = RectInPanel(controls[j]);
            RECT overlap = {};
            EXPECT_FALSE(IntersectRect(&overlap, &a, &b))
                << GetDlgCtrlID(controls[i]) << " " << Narrow(TextOf(controls[i])) << " and "
                << GetDlgCtrlID(controls[j]) << " " << Narrow(TextOf(controls[j]));
        }
    }
}

// The program's own items in the language, with the letters and shortcuts of
// the Japanese ones.
TEST_F(LanguageTest, TheWindowMenusItemsInTheLanguageWithTheSameLetters) {
    struct OwnItem {
        const wchar_t* japanese;
        const wchar_t* english;
    };
    const OwnItem items[] = {
        {L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C", L"C&opy colours\tCtrl+C"},
        {L"\u8272\u3092\u8cbc\u308a\u4ed8\u3051(&P)\tCtrl+V", L"&Paste colours\tCtrl+V"},
        {L"\u5f62\u5f0f\u3092\u9078\u3093\u3067\u30b3\u30d4\u30fc(&F)", L"Copy in a &format"},
        {L"\u30d1\u30ec\u30c3\u30c8\u3092\u4fdd\u5b58(&S)...", L"&Save palette..."},
    };
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    for (UINT i = 0; i < sizeof items / sizeof items[0]; ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), English() ? items[i].english : items[i].japanese);
        EXPECT_EQ(LetterOf(items[i].english), LetterOf(items[i].japanese));
    }
}

TEST_F(LanguageTest, TheTooltipAndTheAccessibleNamesInTheLanguage) {
    HWND tips = nullptr;
    for (HWND window = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window && !tips;
         window = FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(window, GW_OWNER) == viewer.mainWindow) tips = window;
    }
    ASSERT_NE(tips, nullptr);
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        wchar_t text[1024] = {};
        TTTOOLINFOW tool = {};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = viewer.controlPanel;
        tool.uId = static_cast<UINT_PTR>(HexTextId(slot));
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
        const std::u16string expected = ColourTipText(slot, viewer.pickedColors, ExpectedLanguage());
        EXPECT_EQ(std::wstring(text), std::wstring(expected.begin(), expected.end()));
        EXPECT_EQ(std::wstring(text).substr(0, std::wstring(text).find(L'\r')),
                  Wide(SlotLabel(slot, ExpectedLanguage())));
    }
    EXPECT_EQ(ReadAccessible(CanvasWindow()).name, English() ? L"RGB colour cube" : L"RGB \u8272\u7acb\u65b9\u4f53");
    EXPECT_EQ(ReadAccessible(Item(IDC_HEX_COLOUR_2)).name, English() ? L"Colour 2 AA AA AA" : L"\u8272\uff12 AA AA AA");
    EXPECT_EQ(ReadAccessible(Item(IDC_PICK_BACKGROUND)).name, Wide(SlotLabel(backgroundSlot, ExpectedLanguage())));
}
