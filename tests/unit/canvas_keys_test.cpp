/*
 * Checks how keys on the canvas become actions: which turn, dot move or pick a key gives for the
 * mode, Shift and Ctrl, and which way a turn moves the picture. The turn tests feed a key's code
 * to RotateOrientation on a fresh identity orientation and look at where the corners went, so they
 * hold the key table and the rotation code to one another. Two further tests pin the accessible
 * description of the keys and when focus cues are hidden.
 */
#include "canvas/canvas_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "canvas/rotation.h"

namespace {

// The screen offset of each corner slot from the centre vertex, slot 0 hidden.
constexpr PixelPoint slotPlace[8] = {{0, 0},   {156, 90},  {0, -180},   {-156, 90},
                                     {0, 180}, {156, -90}, {-156, -90}, {0, 0}};

// The mean move on the screen of the corners visible before and after a
// turn: the way the picture goes.
PixelPoint PictureMove(int code) {
    int8_t orientation[8];
    // Starting from the identity makes each entry, after the turn, the slot its corner came from.
    SetIdentityOrientation(orientation);
    RotateOrientation(orientation, code);
    int dx = 0, dy = 0;
    // Slot 0 is hidden, so a corner arriving there is left out here, and one that left it is
    // skipped below; neither has a move that can be seen.
    for (int to = 1; to < 8; ++to) {
        const int from = orientation[to];  // the corner now at `to` stood at slot `from`
        if (from == 0) continue;
        dx += slotPlace[to].x - slotPlace[from].x;
        dy += slotPlace[to].y - slotPlace[from].y;
    }
    // Sums are enough, as the test looks only at signs and at which part is larger; dividing both
    // by the same count would change neither.
    return {dx, dy};
}

TEST(TurnKeys, EachKeyMovesThePictureItsWay) {
    struct Case {
        CanvasKey key;
        int horizontal;  // -1 left, +1 right
        int vertical;    // -1 up, +1 down, 0 either
    };
    const Case cases[] = {
        {CanvasKey::Left, -1, 0},  {CanvasKey::Right, +1, 0},   {CanvasKey::Up, -1, -1},
        {CanvasKey::Down, -1, +1}, {CanvasKey::PageUp, +1, -1}, {CanvasKey::PageDown, +1, +1},
    };
    std::set<int> codes;
    for (const Case& c : cases) {
        const int code = TurnCodeOfKey(c.key);
        SCOPED_TRACE(code);
        // Asserts, not expects: RotateOrientation below must get a real turn, and 0 is the code of
        // Space's mirror, so no turn key may share it.
        ASSERT_NE(code, noDirection);
        ASSERT_NE(code, 0);
        codes.insert(code);
        const PixelPoint move = PictureMove(code);
        EXPECT_EQ(move.x > 0 ? 1 : -1, c.horizontal) << move.x << ", " << move.y;
        if (c.vertical != 0) {
            EXPECT_EQ(move.y > 0 ? 1 : -1, c.vertical) << move.x << ", " << move.y;
            // Tipping moves the picture more up or down than sideways.
            EXPECT_GT(move.y < 0 ? -move.y : move.y, move.x < 0 ? -move.x : move.x);
        } else {
            // Left and Right turn the picture level: the corners' vertical moves must cancel out
            // exactly.
            EXPECT_EQ(move.y, 0);
        }
    }
    EXPECT_EQ(codes.size(), 6u);
    // Space has no code here although it mirrors; CanvasKeyActionOf gives that as a Turn with code
    // 0.
    EXPECT_EQ(TurnCodeOfKey(CanvasKey::Home), noDirection);
    EXPECT_EQ(TurnCodeOfKey(CanvasKey::Space), noDirection);
}

TEST(CanvasKeyActions, ByModeAndShift) {
    using K = CanvasKeyAction;
    struct Case {
        CanvasKey key;
        bool shift;
        int mode;
        K::Kind kind;
        int code;     // for turns
        // Compared only for MoveDot; in the other rows Arrow::Left merely fills the place, as 0
        // does for code outside turns.
        Arrow arrow;  // for moves
        bool control = false;
        int steps = 1;  // for moves
    };
    // In modes 0 to 3 the arrows move the dot, in rotateMode they turn; 7 is no mode, so even an
    // arrow gives None. Shift negates a turn's code, Right going from +3 to -3, while Space's 0
    // stays 0. Outside rotateMode Shift leaves the arrows alone but makes Enter go to the next
    // target.
    const Case cases[] = {
        {CanvasKey::Left, false, 1, K::MoveDot, 0, Arrow::Left},
        {CanvasKey::Right, true, 0, K::MoveDot, 0, Arrow::Right},
        {CanvasKey::Up, false, 3, K::MoveDot, 0, Arrow::Up},
        {CanvasKey::Down, false, 2, K::MoveDot, 0, Arrow::Down},
        {CanvasKey::Home, false, 1, K::CentreDot, 0, Arrow::Left},
        {CanvasKey::Enter, false, 1, K::Pick, 0, Arrow::Left},
        {CanvasKey::Space, false, 0, K::Pick, 0, Arrow::Left},
        {CanvasKey::Enter, true, 3, K::NextTarget, 0, Arrow::Left},
        {CanvasKey::PageUp, false, 1, K::None, 0, Arrow::Left},
        {CanvasKey::Other, false, 1, K::None, 0, Arrow::Left},
        {CanvasKey::Space, false, rotateMode, K::Turn, 0, Arrow::Left},
        {CanvasKey::Space, true, rotateMode, K::Turn, 0, Arrow::Left},
        {CanvasKey::Right, false, rotateMode, K::Turn, +3, Arrow::Left},
        {CanvasKey::Right, true, rotateMode, K::Turn, -3, Arrow::Left},
        {CanvasKey::PageDown, false, rotateMode, K::Turn, -1, Arrow::Left},
        {CanvasKey::PageDown, true, rotateMode, K::Turn, +1, Arrow::Left},
        {CanvasKey::Enter, false, rotateMode, K::None, 0, Arrow::Left},
        {CanvasKey::Home, false, rotateMode, K::None, 0, Arrow::Left},
        {CanvasKey::Left, false, 7, K::None, 0, Arrow::Left},
        // Ctrl moves ten dots in the pick modes, with Shift too, and changes no turn.
        {CanvasKey::Left, false, 1, K::MoveDot, 0, Arrow::Left, true, bigDotStep},
        {CanvasKey::Down, true, 0, K::MoveDot, 0, Arrow::Down, true, bigDotStep},
        {CanvasKey::Up, false, 2, K::MoveDot, 0, Arrow::Up, true, bigDotStep},
        {CanvasKey::Home, false, 1, K::None, 0, Arrow::Left, true},
        {CanvasKey::Enter, false, 1, K::None, 0, Arrow::Left, true},
        {CanvasKey::Right, false, rotateMode, K::Turn, +3, Arrow::Left, true},
        {CanvasKey::Right, true, rotateMode, K::Turn, -3, Arrow::Left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.key) << " shift " << c.shift << " mode " << c.mode << " control " << c.control);
        const CanvasKeyAction action = CanvasKeyActionOf(c.key, c.shift, c.mode, c.control);
        EXPECT_EQ(action.kind, c.kind);
        if (c.kind == K::Turn) {
            EXPECT_EQ(action.code, c.code);
        }
        if (c.kind == K::MoveDot) {
            EXPECT_EQ(action.arrow, c.arrow);
            EXPECT_EQ(action.steps, c.steps);
        }
    }
}

// Shift undoes each turn key's turn, and Space's mirror undoes itself.
TEST(CanvasKeyActions, ShiftReversesEveryTurn) {
    const CanvasKey keys[] = {CanvasKey::Left,   CanvasKey::Right,    CanvasKey::Up,   CanvasKey::Down,
                              CanvasKey::PageUp, CanvasKey::PageDown, CanvasKey::Space};
    for (CanvasKey key : keys) {
        int8_t orientation[8];
        SetIdentityOrientation(orientation);
        RotateOrientation(orientation, CanvasKeyActionOf(key, false, rotateMode).code);
        int8_t turned[8];
        // Copied before the second turn overwrites orientation, to tell afterwards that the first
        // one did something.
        for (int s = 0; s < 8; ++s) turned[s] = orientation[s];
        RotateOrientation(orientation, CanvasKeyActionOf(key, true, rotateMode).code);
        // Both are needed: a key that moved no corner would pass the identity check alone.
        bool identity = true, changed = false;
        for (int s = 0; s < 8; ++s) {
            identity = identity && orientation[s] == s;
            changed = changed || turned[s] != s;
        }
        EXPECT_TRUE(identity) << int(key);
        EXPECT_TRUE(changed) << int(key);
    }
}

// The description comes from the key table: every key is in it, in its mode.
TEST(CanvasKeyActions, TheDescriptionNamesEveryKeyOfEachMode) {
    const std::wstring description = CanvasAccessibleDescription();
    for (const wchar_t* key : {L"Enter", L"Space", L"Home", L"Shift+Enter", L"PageUp", L"PageDown", L"F6", L"Ctrl+←"}) {
        EXPECT_NE(description.find(key), std::wstring::npos) << key;
    }
    // Pins wording and order too, so a change to the key table or its texts must be repeated here.
    EXPECT_EQ(description,
              L"色を取るとき: ← → ↑ ↓ で点を移動、Ctrl+← Ctrl+→ Ctrl+↑ Ctrl+↓ で 10 点移動、Home で中心の点、"
              L"Enter Space で色を取る、Shift+Enter で次の色へ。回転 ／ 反転のとき: ← → ↑ ↓ PageUp PageDown で回す、"
              L"Space で反転、Shift で逆に回す。F6 でパネルとの間を移動。");
}

TEST(FocusCues, FollowTheUiStateUpdates) {
    struct Case {
        bool hidden;
        int action, flags;
        bool keyboard;
        bool after;
    };
    // Set hides and clear shows only when flags hold uiHideFocusFlag: 2 or 2 | 4 changes nothing,
    // uiHideFocusFlag | 2 still hides. Initialize ignores the earlier state and goes by keyboard,
    // hiding the cues when it is false. An unknown action, 7, keeps the state.
    const Case cases[] = {
        {false, uiStateSet, uiHideFocusFlag, true, true},
        {true, uiStateClear, uiHideFocusFlag, false, false},
        {true, uiStateClear, 2, false, true},  // another flag only
        {false, uiStateSet, 2 | 4, true, false},
        {false, uiStateInitialize, uiHideFocusFlag, false, true},
        {true, uiStateInitialize, uiHideFocusFlag, true, false},
        {true, 7, uiHideFocusFlag, true, true},
        {false, uiStateSet, uiHideFocusFlag | 2, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusCuesHiddenAfter(c.hidden, c.action, c.flags, c.keyboard), c.after)
            << c.hidden << " " << c.action << " " << c.flags << " " << c.keyboard;
    }
}

}  // namespace
