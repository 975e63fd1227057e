#include "canvas/canvas_keys.h"

namespace {

// The keys of the canvas: each with its action, its name and what it does as
// the accessible description says it. Rows that follow each other with the
// same words are described together ("← → ↑ ↓ で点を移動").
struct KeyRow {
    bool rotate;  // rotate mode's key; otherwise the pick modes'
    CanvasKey key;
    bool shift;
    bool control;
    CanvasKeyAction::Kind kind;
    Arrow arrow;
    int8_t code;  // of a turn
    const wchar_t* name;
    const wchar_t* meaning;
    const wchar_t* englishMeaning;
};

using K = CanvasKeyAction;

// +3 carries the centre vertex right, -3 left; +1 up and to the left, -2 up
// and to the right; +2 down and to the left, -1 down and to the right.
constexpr KeyRow keyRows[] = {
    {false, CanvasKey::Left, false, false, K::MoveDot, Arrow::Left, noDirection, L"←", L"で点を移動", L"move the dot"},
    {false, CanvasKey::Right, false, false, K::MoveDot, Arrow::Right, noDirection, L"→", L"で点を移動",
     L"move the dot"},
    {false, CanvasKey::Up, false, false, K::MoveDot, Arrow::Up, noDirection, L"↑", L"で点を移動", L"move the dot"},
    {false, CanvasKey::Down, false, false, K::MoveDot, Arrow::Down, noDirection, L"↓", L"で点を移動", L"move the dot"},
    {false, CanvasKey::Left, false, true, K::MoveDot, Arrow::Left, noDirection, L"Ctrl+←", L"で 10 点移動",
     L"move 10 dots"},
    {false, CanvasKey::Right, false, true, K::MoveDot, Arrow::Right, noDirection, L"Ctrl+→", L"で 10 点移動",
     L"move 10 dots"},
    {false, CanvasKey::Up, false, true, K::MoveDot, Arrow::Up, noDirection, L"Ctrl+↑", L"で 10 点移動",
     L"move 10 dots"},
    {false, CanvasKey::Down, false, true, K::MoveDot, Arrow::Down, noDirection, L"Ctrl+↓", L"で 10 点移動",
     L"move 10 dots"},
    {false, CanvasKey::Home, false, false, K::CentreDot, Arrow::Left, noDirection, L"Home", L"で中心の点",
     L"goes to the centre dot"},
    {false, CanvasKey::Enter, false, false, K::Pick, Arrow::Left, noDirection, L"Enter", L"で色を取る",
     L"pick its colour"},
    {false, CanvasKey::Space, false, false, K::Pick, Arrow::Left, noDirection, L"Space", L"で色を取る",
     L"pick its colour"},
    {false, CanvasKey::Enter, true, false, K::NextTarget, Arrow::Left, noDirection, L"Shift+Enter", L"で次の色へ",
     L"moves on to the next colour"},
    {true, CanvasKey::Left, false, false, K::Turn, Arrow::Left, -3, L"←", L"で回す", L"turn"},
    {true, CanvasKey::Right, false, false, K::Turn, Arrow::Left, +3, L"→", L"で回す", L"turn"},
    {true, CanvasKey::Up, false, false, K::Turn, Arrow::Left, +1, L"↑", L"で回す", L"turn"},
    {true, CanvasKey::Down, false, false, K::Turn, Arrow::Left, +2, L"↓", L"で回す", L"turn"},
    {true, CanvasKey::PageUp, false, false, K::Turn, Arrow::Left, -2, L"PageUp", L"で回す", L"turn"},
    {true, CanvasKey::PageDown, false, false, K::Turn, Arrow::Left, -1, L"PageDown", L"で回す", L"turn"},
    {true, CanvasKey::Space, false, false, K::Turn, Arrow::Left, 0, L"Space", L"で反転", L"mirrors"},
};

// Shift reverses each turn of rotate mode, the mirror included.
constexpr wchar_t shiftReverses[] = L"Shift で逆に回す";
constexpr wchar_t shiftReversesInEnglish[] = L"Shift turns the other way";

const KeyRow* RowOf(CanvasKey key, bool shift, bool control, bool rotate) {
    for (const KeyRow& row : keyRows) {
        if (row.rotate == rotate && row.key == key && row.shift == shift && row.control == control) return &row;
    }
    return nullptr;
}

// The rows of one mode, each run of the same meaning as "names meaning".
std::wstring DescribeMode(bool rotate, UiLanguage language) {
    const bool english = language == UiLanguage::english;
    std::wstring text;
    const wchar_t* meaning = nullptr;
    for (const KeyRow& row : keyRows) {
        if (row.rotate != rotate) continue;
        const wchar_t* rowMeaning = english ? row.englishMeaning : row.meaning;
        if (meaning && std::wstring(meaning) == rowMeaning) {
            text += L" ";
        } else {
            if (meaning) text += L" " + std::wstring(meaning) + (english ? L", " : L"、");
            meaning = rowMeaning;
        }
        text += row.name;
    }
    if (meaning) text += L" " + std::wstring(meaning);
    return text;
}

}  // namespace

int8_t TurnCodeOfKey(CanvasKey key) {
    const KeyRow* row = RowOf(key, false, false, true);
    return row && row->code != 0 ? row->code : noDirection;
}

CanvasKeyAction CanvasKeyActionOf(CanvasKey key, bool shift, int interactionMode, bool control) {
    const CanvasKeyAction none = {CanvasKeyAction::None, Arrow::Left, noDirection};
    if (interactionMode == rotateMode) {
        // Control changes nothing of a turn; Shift reverses it.
        const KeyRow* row = RowOf(key, false, false, true);
        if (!row) return none;
        return {row->kind, row->arrow, static_cast<int8_t>(shift ? -row->code : row->code)};
    }
    if (!IsPickMode(interactionMode)) return none;
    const KeyRow* row = RowOf(key, shift, control, false);
    // Shift changes nothing of the keys that have no Shift form of their own.
    if (!row && shift) row = RowOf(key, false, control, false);
    if (!row) return none;
    return {row->kind, row->arrow, noDirection, row->control ? bigDotStep : 1};
}

std::wstring CanvasAccessibleDescription(UiLanguage language) {
    if (language == UiLanguage::english) {
        return L"Picking: " + DescribeMode(false, language) + L". Rotate / Flip: " + DescribeMode(true, language) +
               L", " + shiftReversesInEnglish + L". F6 moves between the cube and the panel.";
    }
    return L"色を取るとき: " + DescribeMode(false, language) + L"。回転 ／ 反転のとき: " +
           DescribeMode(true, language) + L"、" + shiftReverses + L"。F6 でパネルとの間を移動。";
}

bool FocusCuesHiddenAfter(bool hidden, int action, int flags, bool keyboardLastUsed) {
    // An update can concern other flags alone; it then leaves the cues as they were.
    if ((flags & uiHideFocusFlag) == 0) return hidden;
    switch (action) {
        case uiStateSet:
            return true;
        case uiStateClear:
            return false;
        case uiStateInitialize:
            return !keyboardLastUsed;
        default:
            return hidden;
    }
}
