/* Control identifiers of the control panel's template. The resource script
   reads this header too, so the identifiers are plain numbers; what the
   resource compiler cannot read stays behind RC_INVOKED. */
#ifndef TINTBOX_COMMON_CONTROL_IDS_H
#define TINTBOX_COMMON_CONTROL_IDS_H

#ifdef RC_INVOKED
/* Labels and the group box, which the code never addresses. Unbracketed so
   that the template's DW() can append its L. */
#define IDC_STATIC -1
#endif

#define IDC_GRANULARITY_BOX 100

/* The frame around the colour swatches, in the background colour. */
#define IDC_SWATCH_FRAME_TOP 101
#define IDC_SWATCH_FRAME_LEFT 102
#define IDC_SWATCH_FRAME_RIGHT 103
#define IDC_SWATCH_FRAME_BOTTOM 104

/* The swatches of colours 1 to 3. */
#define IDC_COLOUR_SWATCH_1 105
#define IDC_COLOUR_SWATCH_2 106
#define IDC_COLOUR_SWATCH_3 107

/* The pick target buttons, one per slot. */
#define IDC_PICK_BACKGROUND 110
#define IDC_PICK_COLOUR_1 111
#define IDC_PICK_COLOUR_2 112
#define IDC_PICK_COLOUR_3 113

/* The hex colour texts, one per slot. */
#define IDC_HEX_BACKGROUND 120
#define IDC_HEX_COLOUR_1 121
#define IDC_HEX_COLOUR_2 122
#define IDC_HEX_COLOUR_3 123

#define IDC_ROTATE_BUTTON 130

/* The cut family buttons. */
#define IDC_HORIZONTAL_CUT 141
#define IDC_VERTICAL_CUT 142
#define IDC_VERTEX_CUT 143

#define IDC_LEVEL_TEXT 150
#define IDC_LEVEL_SPIN 151
#define IDC_CLEAR_BUTTON 152
#define IDC_BRIGHTNESS_BOX 160
#define IDC_CUT_SLIDER 161

#ifndef RC_INVOKED

#include "common/viewer_model.h"

// The controls of each slot, the one table that the panel, its scaling, the
// tooltips, the accessible names and picking read them from: the slot's pick
// target button, its hex text and its swatch, which for the background is the
// four bars of the swatch frame (consecutive ids, first to last).
struct SlotControls {
    int8_t slot;
    int pickButton;
    int hexText;
    int firstSwatch;
    int lastSwatch;
};

inline constexpr SlotControls slotControls[pickSlotCount] = {
    {backgroundSlot, IDC_PICK_BACKGROUND, IDC_HEX_BACKGROUND, IDC_SWATCH_FRAME_TOP, IDC_SWATCH_FRAME_BOTTOM},
    {firstColourSlot, IDC_PICK_COLOUR_1, IDC_HEX_COLOUR_1, IDC_COLOUR_SWATCH_1, IDC_COLOUR_SWATCH_1},
    {firstColourSlot + 1, IDC_PICK_COLOUR_2, IDC_HEX_COLOUR_2, IDC_COLOUR_SWATCH_2, IDC_COLOUR_SWATCH_2},
    {firstColourSlot + 2, IDC_PICK_COLOUR_3, IDC_HEX_COLOUR_3, IDC_COLOUR_SWATCH_3, IDC_COLOUR_SWATCH_3},
};

inline constexpr bool SlotTableInSlotOrder() {
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        if (slotControls[slot].slot != slot) return false;
    }
    return true;
}
static_assert(SlotTableInSlotOrder(), "row i of slotControls is slot i");

inline constexpr int PickTargetButtonId(int slot) {
    return slotControls[slot].pickButton;
}

inline constexpr int HexTextId(int slot) {
    return slotControls[slot].hexText;
}

// Slots 1..3 only: the background slot's colour shows in the swatch frame.
inline constexpr int ColourSwatchId(int slot) {
    return slotControls[slot].firstSwatch;
}

// The slot whose swatch (a bar of the frame, for the background) `id` is, or -1.
inline constexpr int SlotOfSwatch(int id) {
    for (const SlotControls& s : slotControls) {
        if (id >= s.firstSwatch && id <= s.lastSwatch) return s.slot;
    }
    return -1;
}

// The slot whose hex text `id` is, or -1.
inline constexpr int SlotOfHexText(int id) {
    for (const SlotControls& s : slotControls) {
        if (id == s.hexText) return s.slot;
    }
    return -1;
}

// The slot whose pick target button `id` is, or -1.
inline constexpr int SlotOfPickButton(int id) {
    for (const SlotControls& s : slotControls) {
        if (id == s.pickButton) return s.slot;
    }
    return -1;
}

// The slot whose colour a control shows: the swatch frame's bars the
// background, a colour swatch its colour, a hex text its slot; -1 for any
// other control.
inline constexpr int SlotShownBy(int id) {
    const int swatch = SlotOfSwatch(id);
    return swatch >= 0 ? swatch : SlotOfHexText(id);
}

// Each control of the table leads back to its own slot, so that no two rows
// share a control.
inline constexpr bool SlotTableLeadsBack() {
    for (const SlotControls& s : slotControls) {
        if (SlotOfPickButton(s.pickButton) != s.slot || SlotShownBy(s.hexText) != s.slot) return false;
        if (s.firstSwatch > s.lastSwatch) return false;
        for (int id = s.firstSwatch; id <= s.lastSwatch; ++id) {
            if (SlotShownBy(id) != s.slot) return false;
        }
    }
    return true;
}
static_assert(SlotTableLeadsBack(), "every control of the slot table belongs to one slot");

#endif  // RC_INVOKED

#endif  // TINTBOX_COMMON_CONTROL_IDS_H
