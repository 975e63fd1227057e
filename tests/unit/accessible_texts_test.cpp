/*
 * Checks the words that assistive technology is given for the panel's controls, the canvas and its
 * keyboard dot, and the order in which Tab moves the focus. The tests call functions directly and
 * compare what they return with literal texts or numbers. A text changed in the program must
 * therefore be changed here as well.
 */
#include "common/accessible_texts.h"

#include <gtest/gtest.h>

#include "app/focus_order.h"
#include "common/control_ids.h"

namespace {

// Slot 0 is the background, slots 1 to 3 the numbered colours. All four differ, so a control that
// took the wrong slot would show another text; the 10 in slot 1 must come out as 0A, with its
// leading zero.
const Rgb picked[pickSlotCount] = {{220, 220, 220}, {250, 10, 90}, {0, 0, 0}, {255, 255, 255}};

TEST(AccessibleTexts, EachSlotsHexTextAndSwatchByItsSlotAndColour) {
    struct Case {
        int id;
        const wchar_t* name;
    };
    // Both frame ids belong to the background's swatch, so they share slot 0's text, #DCDCDC for
    // 220.
    const Case cases[] = {
        {IDC_HEX_COLOUR_1, L"色１ FA 0A 5A"},
        {IDC_HEX_COLOUR_2, L"色２ 00 00 00"},
        {IDC_HEX_COLOUR_3, L"色３ FF FF FF"},
        {IDC_HEX_BACKGROUND, L"背景 DC DC DC"},
        {IDC_COLOUR_SWATCH_1, L"色１の色見本 #FA0A5A"},
        {IDC_COLOUR_SWATCH_2, L"色２の色見本 #000000"},
        {IDC_COLOUR_SWATCH_3, L"色３の色見本 #FFFFFF"},
        {IDC_SWATCH_FRAME_TOP, L"背景の色見本 #DCDCDC"},
        {IDC_SWATCH_FRAME_BOTTOM, L"背景の色見本 #DCDCDC"},
        {IDC_CUT_SLIDER, L"カットの位置"},
        {IDC_GRANULARITY_BOX, L"粒度"},
        {IDC_LEVEL_TEXT, L"カットの段"},
        {IDC_LEVEL_SPIN, L"カットの段の増減"},
        {IDC_CLEAR_BUTTON, L"CLEAR（カットを閉じる）"},
        // Named by their own labels.
        {IDC_PICK_COLOUR_1, L""},
        {IDC_ROTATE_BUTTON, L""},
        {IDC_VERTEX_CUT, L""},
        {IDC_BRIGHTNESS_BOX, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelControlAccessibleName(c.id, picked), c.name) << c.id;
    }
}

TEST(AccessibleTexts, TheCanvasValueInEachMode) {
    EXPECT_EQ(CanvasAccessibleValue(1, {250, 10, 90}), L"#FA0A5A（R 250, G 10, B 90）");
    EXPECT_EQ(CanvasAccessibleValue(0, {0, 0, 0}), L"#000000（R 0, G 0, B 0）");
    // Black is passed here too, but in rotateMode the text holds no colour.
    EXPECT_EQ(CanvasAccessibleValue(rotateMode, {0, 0, 0}), L"回転 ／ 反転");
    EXPECT_EQ(HashColourText({255, 171, 12}), L"#FFAB0C");
}

// The UI Automation texts: the dot's name by its colour and nearest CSS name,
// and the announcement of a slot's new colour, for every slot's label.
TEST(AccessibleTexts, TheDotsNameAndTheSlotAnnouncements) {
    // Without a language argument the Japanese text is expected.
    EXPECT_EQ(CanvasLocalizedControlType(), L"色立方体");
    EXPECT_EQ(CanvasLocalizedControlType(UiLanguage::english), L"colour cube");
    EXPECT_EQ(KeyboardDotLocalizedControlType(UiLanguage::english), L"dot");
    struct Case {
        int slot;
        Rgb colour;
        const wchar_t* name;
        const wchar_t* japanese;
        const wchar_t* english;
    };
    const Case cases[] = {
        {1, {250, 10, 90}, L"#FA0A5A crimson", L"色１に #FA0A5A crimson", L"Colour 1 set to #FA0A5A crimson"},
        {2, {0, 0, 0}, L"#000000 black", L"色２に #000000 black", L"Colour 2 set to #000000 black"},
        {3, {255, 255, 255}, L"#FFFFFF white", L"色３に #FFFFFF white", L"Colour 3 set to #FFFFFF white"},
        // Two names of one colour: the first in the table.
        {0, {0, 255, 255}, L"#00FFFF aqua", L"背景に #00FFFF aqua", L"Background set to #00FFFF aqua"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourWithNearestName(c.colour), c.name);
        EXPECT_EQ(SlotColourAnnouncement(c.slot, c.colour), c.japanese);
        EXPECT_EQ(SlotColourAnnouncement(c.slot, c.colour, UiLanguage::english), c.english);
    }
}

TEST(FocusOrder, TabAndShiftTabGoRoundTheStops) {
    struct Case {
        int current, count;
        bool backward;
        int next;
    };
    // A current of -1, or one past the end such as 7 of 5, counts as no stop: forward starts at 0,
    // and backward from -1 starts at the last, 4 of 5. With no stops the answer is -1.
    const Case cases[] = {
        {-1, 5, false, 0}, {-1, 5, true, 4}, {0, 5, false, 1}, {4, 5, false, 0}, {0, 5, true, 4},
        {3, 5, true, 2},   {7, 5, false, 0}, {0, 1, false, 0}, {0, 1, true, 0},  {-1, 0, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextTabStop(c.current, c.count, c.backward), c.next)
            << c.current << " of " << c.count << (c.backward ? " back" : "");
    }
}

}  // namespace
