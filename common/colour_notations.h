// A colour in the notations other tools take: written out, read back, and
// what follows from it (Oklab, HSL, WCAG contrast, the nearest CSS name).
// Platform-free; UTF-16, as the clipboard, the menus and the tooltips take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/viewer_model.h"

// Numbered as the copy menus list them and as the settings file keeps the one
// used last.
enum class Notation : int8_t {
    hashHex = 1,  // #FA0A5A
    bareHex,      // FA0A5A
    cssRgb,       // rgb(250, 10, 90)
    byteList,     // 250, 10, 90
    cssHsl,       // hsl(340, 96%, 51%)
    cssOklch,     // oklch(62.89% 0.2486 13.76)
    unitList,     // 0.980, 0.039, 0.353
    colorRef,     // 0x005A0AFA, the Win32 COLORREF 0x00BBGGRR
};
inline constexpr int notationCount = copyNotationCount;
static_assert(startCopyNotation == static_cast<int>(Notation::hashHex));

inline constexpr bool IsNotationNumber(int number) {
    return number >= 1 && number <= notationCount;
}
inline constexpr Notation NotationOfNumber(int number) {
    return static_cast<Notation>(number);
}
inline constexpr int NumberOf(Notation notation) {
    return static_cast<int>(notation);
}

// The colour as the notation writes it. Decimals are rounded half away from
// zero; the hsl() hue is 0..359, the oklch() hue 0 <= H < 360, and a colour
// whose chroma rounds to 0 has chroma 0 and hue 0.
std::u16string ColourInNotation(Rgb colour, Notation notation);

// One colour in any of the notations, or #RGB, with no white space around it;
// the function names and the 0x in any case. An exact notation (both hex
// forms, rgb(), the byte and unit lists, 0x) gives back the very colour it was
// written from; oklch() and hsl() round to the nearest colour. Nothing for
// anything else, for a value outside its range (a channel above 255 or 1, a
// percentage above 100, a hue above 360, anything negative), and for an
// oklch() colour that lies outside the sRGB gamut.
std::optional<Rgb> ReadColourNotation(std::u16string_view text);

// The sRGB transfer function, an encoded channel 0..1 to linear light and back.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

struct Oklab {
    double l, a, b;
};
struct Oklch {
    double l, c, h;  // h in degrees, 0 <= h < 360
};

// Through linear sRGB and the published Oklab matrices.
Oklab OklabOf(Rgb colour);
Oklch OklchOf(Rgb colour);

// The WCAG 2.x relative luminance (0 black .. 1 white) and contrast ratio
// (1 .. 21), lighter over darker, in either order.
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

// What a contrast ratio passes: AA (4.5) and AAA (7) for normal text, AA (3)
// for large text. Judged on the ratio itself, never on a rounded one.
struct ContrastVerdicts {
    bool aaNormal, aaaNormal, aaLarge;
};
ContrastVerdicts VerdictsFor(double ratio);

// The ratio as shown, "4.47": cut, not rounded, to two decimals, so that a
// ratio that misses a threshold never shows as reaching it.
std::u16string ContrastRatioText(double ratio);

struct CssNamedColour {
    const char* name;
    Rgb colour;
};
// The named colours of CSS Color 4, in alphabetical order (transparent aside).
extern const CssNamedColour cssNamedColours[];
extern const size_t cssNamedColourCount;

struct NearestName {
    const CssNamedColour* named;
    double distance;  // Euclidean distance in Oklab (ΔE OK)
};
// The named colour nearest by ΔE in Oklab; of two at the same distance (two
// names of one colour) the first in the table.
NearestName NearestCssName(Rgb colour);

// A number written with `decimals` decimals, rounded half away from zero.
std::u16string FixedDecimals(double value, int decimals);
