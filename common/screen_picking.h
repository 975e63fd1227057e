// Taking a colour from the screen, without any window-system call: how large
// the magnifier is at a scale, where it stands beside the pointer, how the
// keys move the pointer, which screens can be frozen, and what the magnifier
// and a screen reader say of the framed pixel.
#pragma once

#include <cstdint>
#include <string>

#include "common/pixels.h"
#include "common/viewer_model.h"

// The magnifier shows magnifierCells × magnifierCells screen pixels around
// the pointer, the pointer's pixel in the middle.
inline constexpr int magnifierCells = 11;
inline constexpr int magnifierCentreCell = magnifierCells / 2;

struct MagnifierLayout {
    int32_t cell;        // side of the square each screen pixel is drawn as
    int32_t border;      // the dark frame around the whole magnifier
    int32_t gridLeft;    // where the squares start, from the magnifier's left
    int32_t gridTop;     // and top
    int32_t labelTop;    // the label below the squares, from the magnifier's top
    int32_t lineHeight;  // each of its two lines: #RRGGBB, then the name
    int32_t textHeight;  // the font's character height
    int32_t width;       // the whole magnifier
    int32_t height;
    int32_t gap;  // between the pointer and the magnifier's nearest corner
};

// The magnifier at `dpi`: squares of 8 pixels at 100 %, every length scaled
// alike; at least as wide as its label needs.
MagnifierLayout MagnifierLayoutAt(int dpi);

// The rectangle (right and bottom exclusive) of the magnifier for the pointer
// at `pointer` on `monitor`: below and right of the pointer, flipped to the
// left where it would cross the monitor's right edge and above where it would
// cross the bottom, always wholly on the monitor where the monitor is large
// enough (else at its top left).
PixelRect PlaceMagnifier(PixelPoint pointer, PixelRect monitor, const MagnifierLayout& layout);

enum class PointerKey { Left, Right, Up, Down };

// The pointer moved by an arrow key: one pixel, ten with Shift; it stays on
// `screen` (the virtual screen, right and bottom exclusive).
PixelPoint MovedPointer(PixelPoint at, PointerKey key, bool shift, PixelRect screen);

// `at` brought onto `screen`, as a pointer can only be.
PixelPoint ClampToScreen(PixelPoint at, PixelRect screen);

// The largest screen the picker freezes into one bitmap of 4 bytes a pixel:
// a side of up to 32767 pixels (the drawing coordinates' range) and up to
// 64 Mi pixels in all, 256 MiB. A larger screen, or one with no pixels, is
// not frozen: the picker does not start.
inline constexpr int32_t freezableSideMax = 32767;
inline constexpr int64_t freezablePixelsMax = int64_t{64} * 1024 * 1024;
bool IsFreezableScreen(int32_t width, int32_t height);

// What the magnifier writes under the squares: "#RRGGBB", and the name of
// the nearest CSS named colour.
struct MagnifierLabel {
    std::u16string hex;
    std::u16string name;
};
MagnifierLabel MagnifierLabelOf(Rgb colour);

// The picker's accessible value: "#RRGGBB name".
std::u16string PickerValueText(Rgb colour);

// A picture of 32-bit pixels, 0x00RRGGBB, rows from the top, `width` a row.
struct PixelImage {
    uint32_t* pixels;
    int32_t width, height;
};
struct ConstPixelImage {
    const uint32_t* pixels;
    int32_t width, height;
};

// The pixel of `screen` at `at`, black off it.
uint32_t ScreenPixelAt(ConstPixelImage screen, PixelPoint at);
inline Rgb RgbOfScreenPixel(uint32_t p) {
    return {static_cast<uint8_t>((p >> 16) & 0xFF), static_cast<uint8_t>((p >> 8) & 0xFF),
            static_cast<uint8_t>(p & 0xFF)};
}

// The magnifier's colours: its frame, the label's ground, the two rings
// around the centre square (black inside white, so that one stands out on
// any colour).
inline constexpr uint32_t magnifierBorderColour = 0x303030;
inline constexpr uint32_t magnifierLabelColour = 0xFFFFFF;
inline constexpr uint32_t centreInnerRingColour = 0x000000;
inline constexpr uint32_t centreOuterRingColour = 0xFFFFFF;

// The width of each ring around the centre square: a pixel at 100 %.
int32_t CentreRingWidth(const MagnifierLayout& layout);

// Draws the magnifier for the pointer at `centre` (a pixel of `screen`) into
// `to` from its top left, which holds at least layout.width × layout.height
// pixels: the frame, the squares of the screen's pixels around the pointer
// (black where they lie off the screen), the rings around the centre square,
// which they leave wholly visible, and the label's ground, on which the text
// is written afterwards.
void DrawMagnifierPixels(PixelImage to, ConstPixelImage screen, PixelPoint centre, const MagnifierLayout& layout);
