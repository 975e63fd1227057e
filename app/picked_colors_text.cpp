/*
 * Builds the clipboard text of the picked colours by walking a fixed table of slots, so the order
 * of the table, not the slot numbers, sets the order of the lines.
 */
#include "app/picked_colors_text.h"

namespace {

struct ListedSlot {
    int8_t slot;
    const char16_t* label;  // the label of the slot's pick target button
};

constexpr ListedSlot listedSlots[] = {
    {firstColourSlot, u"\u8272\uff11"},      // 色１
    {firstColourSlot + 1, u"\u8272\uff12"},  // 色２
    {firstColourSlot + 2, u"\u8272\uff13"},  // 色３
    {backgroundSlot, u"\u80cc\u666f"},       // 背景
};

// The high four bits come first and a leading zero is kept, so 10 gives 0A and a colour is six
// digits long.
void AppendHexByte(std::u16string& text, uint8_t value) {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    text += digits[value >> 4];
    text += digits[value & 0x0F];
}

}  // namespace

std::u16string PickedColorsText(const Rgb pickedColors[pickSlotCount]) {
    std::u16string text;
    for (const ListedSlot& listed : listedSlots) {
        const Rgb color = pickedColors[listed.slot];
        text += listed.label;
        text += u"\t#";
        AppendHexByte(text, color.r);
        AppendHexByte(text, color.g);
        AppendHexByte(text, color.b);
        text += u"\r\n";
    }
    return text;
}
