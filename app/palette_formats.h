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

// Whether `bytes`, the start of a file, can be what this program writes in
// one of the four formats: the part that every palette of that format starts
// with, or the start of it cut off (none at all included), followed by
// anything. A save's temporary file that a killed process left holds such
// bytes, and a file of anyone else's does not.
bool StartsLikeOwnPalette(std::string_view bytes);

// The name the Save As dialog offers for the format chosen in its list
// (1..4), "tintbox-palette.gpl".
std::u16string DefaultPaletteFileName(int filterIndex);

// The file name once another format is chosen in the list: a name that ends
// in one of the four extensions (in any case) takes the chosen one's, an empty
// name becomes the default one, and any other name stays as the user typed it.
std::u16string NameForChosenFormat(std::u16string_view fileName, int filterIndex);

// The path of a name typed into the Save As dialog shown on `folder`: the
// name itself where it is a full path (a drive's, a share's or one from the
// root), else the name within the folder; a name without an extension takes
// the chosen format's.
std::u16string PathOfTypedName(std::u16string_view folder, std::u16string_view typed, int filterIndex);

// The folder of a full path, without its last backslash: "C:\a" for
// "C:\a\b.gpl", "C:\" for "C:\b.gpl"; empty when there is none.
std::u16string FolderOfPath(std::u16string_view path);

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
