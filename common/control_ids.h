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

// The controls that belong to a slot. Each group's identifiers are
// consecutive in slot order.
inline constexpr int PickTargetButtonId(int slot) {
    return IDC_PICK_BACKGROUND + slot;
}

inline constexpr int HexTextId(int slot) {
    return IDC_HEX_BACKGROUND + slot;
}

// Slots 1..3 only: the background slot's colour shows in the swatch frame.
inline constexpr int ColourSwatchId(int slot) {
    return IDC_COLOUR_SWATCH_1 + (slot - firstColourSlot);
}

// The slot whose colour a control shows: the swatch frame's bars the
// background, a colour swatch its colour, a hex text its slot; -1 for any
// other control.
inline constexpr int SlotShownBy(int id) {
    if (id >= IDC_SWATCH_FRAME_TOP && id <= IDC_SWATCH_FRAME_BOTTOM) return backgroundSlot;
    if (id >= IDC_COLOUR_SWATCH_1 && id <= IDC_COLOUR_SWATCH_3) return firstColourSlot + (id - IDC_COLOUR_SWATCH_1);
    if (id >= IDC_HEX_BACKGROUND && id <= IDC_HEX_COLOUR_3) return id - IDC_HEX_BACKGROUND;
    return -1;
}

static_assert(PickTargetButtonId(pickSlotCount - 1) == IDC_PICK_COLOUR_3);
static_assert(HexTextId(pickSlotCount - 1) == IDC_HEX_COLOUR_3);
static_assert(ColourSwatchId(pickSlotCount - 1) == IDC_COLOUR_SWATCH_3);

#endif  // RC_INVOKED

#endif  // TINTBOX_COMMON_CONTROL_IDS_H
