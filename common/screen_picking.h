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
