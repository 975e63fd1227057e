// The bytes of a palette file in each of the formats the program saves:
// a GIMP palette, CSS custom properties, JSON and Adobe Swatch Exchange.
// Platform-free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/viewer_model.h"

enum class PaletteFormat {
    gimp,  // .gpl
    css,   // .css
    json,  // .json
    ase,   // .ase
};
inline constexpr int paletteFormatCount = 4;

// What the Save As dialog offers, in its order (its filter index counts from 1).
struct PaletteFormatChoice {
    PaletteFormat format;
    const wchar_t* description;  // as the dialog's list shows it
    const wchar_t* pattern;      // "*.gpl"
    const char16_t* extension;   // "gpl", also the dialog's default
};
extern const PaletteFormatChoice paletteFormatChoices[paletteFormatCount];

// The format of a file name: that of its extension where it is one of the
// four (in any case), else the one chosen in the dialog's list (1..4).
PaletteFormat PaletteFormatFor(std::u16string_view fileName, int filterIndex);

struct PaletteEntry {
    std::string name;  // ASCII, "Colour 1"
    Rgb colour;
};

// The four slots in the panel's order (colours 1 to 3, then the background),
// then band 1 to K of the gradient strip as the model draws it now.
std::vector<PaletteEntry> PaletteOf(const ViewerModel& m);

// The file's bytes: the three text formats in UTF-8 with LF line ends, the
// swatch exchange in its big-endian binary form.
std::string PaletteFileBytes(const std::vector<PaletteEntry>& entries, PaletteFormat format);
