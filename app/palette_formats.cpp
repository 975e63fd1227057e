/*
 * Gathers the viewer's picked colours and strip bands into named entries and writes them in one of
 * four palette formats. The format comes from the file name's extension or, failing that, from the
 * dialog's filter index, and PaletteFileBytes passes the entries to the matching writer. The name
 * and path helpers work from the same table of choices. StartsLikeOwnPalette runs the writers
 * themselves to learn how their files begin, so changing a writer's opening also changes which
 * existing files are recognised.
 */
#include "app/palette_formats.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "common/colour_notations.h"
#include "render/strip.h"

namespace {

std::string Hex(Rgb colour) {
    const std::u16string text = ColourInNotation(colour, Notation::hashHex);
    return std::string(text.begin(), text.end());
}

std::string Formatted(const char* format, int a, int b, int c) {
    char text[32];
    // snprintf returns the length the text needs, not what fitted, so a format must stay under 32
    // characters. The longest here, "255, 255, 255", takes 13.
    const int n = std::snprintf(text, sizeof text, format, a, b, c);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

// "Colour 1" as a custom property's name: "--tintbox-colour-1".
std::string PropertyName(const std::string& name) {
    std::string property = "--tintbox-";
    for (char c : name) property += c == ' ' ? '-' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return property;
}

std::string GimpPalette(const std::vector<PaletteEntry>& entries) {
    std::string text = "GIMP Palette\nName: Tintbox\nColumns: 4\n#\n";
    for (const PaletteEntry& e : entries) {
        // The width of 3 lines the channels up: 0, 128, 255 gives "  0 128 255", then a tab and
        // the name.
        text += Formatted("%3d %3d %3d", e.colour.r, e.colour.g, e.colour.b) + "\t" + e.name + "\n";
    }
    return text;
}

std::string CssProperties(const std::vector<PaletteEntry>& entries) {
    std::string text = ":root {\n";
    for (const PaletteEntry& e : entries) text += "  " + PropertyName(e.name) + ": " + Hex(e.colour) + ";\n";
    return text + "}\n";
}

std::string Json(const std::vector<PaletteEntry>& entries) {
    std::string text = "{\n  \"name\": \"Tintbox\",\n  \"colours\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const PaletteEntry& e = entries[i];
        // Names go in unescaped, which relies on PaletteOf making them of letters, digits and
        // spaces only.
        text += "    {\"name\": \"" + e.name + "\", \"hex\": \"" + Hex(e.colour) + "\", \"rgb\": [" +
                Formatted("%d, %d, %d", e.colour.r, e.colour.g, e.colour.b) + "]}";
        // JSON allows no comma after the last element.
        text += i + 1 < entries.size() ? ",\n" : "\n";
    }
    return text + "  ]\n}\n";
}

void PutUint16(std::string& bytes, uint32_t value) {
    // High byte first whatever the machine's own order: 0x0102 is written as 01 02. Bits above the
    // low 16 are dropped.
    bytes += static_cast<char>(value >> 8 & 0xFF);
    bytes += static_cast<char>(value & 0xFF);
}

void PutUint32(std::string& bytes, uint32_t value) {
    PutUint16(bytes, value >> 16);
    PutUint16(bytes, value & 0xFFFF);
}

void PutFloat(std::string& bytes, float value) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // Copies the float's bit pattern, so that it can be written high byte first like the integers:
    // 1.0 becomes 3F 80 00 00.
    std::memcpy(&bits, &value, sizeof bits);
    PutUint32(bytes, bits);
}

// Each colour a block of its own: type 1, its length, the name in UTF-16
// with its length in code units and its NUL, "RGB " and three floats 0..1,
// and the colour type 2 (normal, neither global nor spot).
std::string SwatchExchange(const std::vector<PaletteEntry>& entries) {
    constexpr uint32_t colourEntry = 0x0001;
    constexpr uint32_t normalColour = 2;
    std::string bytes = "ASEF";
    PutUint16(bytes, 1);  // version 1.0
    PutUint16(bytes, 0);
    PutUint32(bytes, static_cast<uint32_t>(entries.size()));
    for (const PaletteEntry& e : entries) {
        // Built apart because its length is written before it. For "Colour 1" that is 2 for the
        // name's length, 18 for the name and its NUL, 4 for the model, 12 for the floats and 2 for
        // the type: 38 bytes.
        std::string block;
        PutUint16(block, static_cast<uint32_t>(e.name.size() + 1));
        // Each char becomes one code unit, which is right for ASCII names.
        for (char c : e.name) PutUint16(block, static_cast<unsigned char>(c));
        PutUint16(block, 0);
        block += "RGB ";
        for (uint8_t channel : {e.colour.r, e.colour.g, e.colour.b})
            PutFloat(block, static_cast<float>(channel / 255.0));
        PutUint16(block, normalColour);
        PutUint16(bytes, colourEntry);
        PutUint32(bytes, static_cast<uint32_t>(block.size()));
        bytes += block;
    }
    return bytes;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// The order is a contract: filter index n, counted from 1, means entry n - 1. The extensions must
// stay in lower case, as OwnExtensionAt lowers only the file name's side.
const PaletteFormatChoice paletteFormatChoices[paletteFormatCount] = {
    {PaletteFormat::gimp, L"GIMP \u30d1\u30ec\u30c3\u30c8 (*.gpl)", L"*.gpl", u"gpl"},
    {PaletteFormat::css, L"CSS \u30ab\u30b9\u30bf\u30e0\u30d7\u30ed\u30d1\u30c6\u30a3 (*.css)", L"*.css", u"css"},
    {PaletteFormat::json, L"JSON (*.json)", L"*.json", u"json"},
    {PaletteFormat::ase, L"Adobe Swatch Exchange (*.ase)", L"*.ase", u"ase"},
};

PaletteFormat PaletteFormatFor(std::u16string_view fileName, int filterIndex) {
    const size_t dot = fileName.rfind(u'.');
    const size_t separator = fileName.find_last_of(u"\\/");
    // A dot counts only after the last separator: "C:\a.css\sky" has no extension and takes the
    // filter's format, while "sky.JSON" is JSON under any filter.
    if (dot != std::u16string_view::npos && (separator == std::u16string_view::npos || dot > separator)) {
        for (const PaletteFormatChoice& choice : paletteFormatChoices) {
            if (SameIgnoringCase(fileName.substr(dot + 1), choice.extension)) return choice.format;
        }
    }
    // An index outside the table means the first format, as in ChoiceOf.
    if (filterIndex < 1 || filterIndex > paletteFormatCount) filterIndex = 1;
    return paletteFormatChoices[filterIndex - 1].format;
}

std::vector<PaletteEntry> PaletteOf(const ViewerModel& m) {
    std::vector<PaletteEntry> entries = {
        {"Colour 1", m.pickedColors[firstColourSlot]},
        {"Colour 2", m.pickedColors[firstColourSlot + 1]},
        {"Colour 3", m.pickedColors[firstColourSlot + 2]},
        {"Background", m.pickedColors[backgroundSlot]},
    };
    const StripGradient strip = MakeStripGradient(m);
    // Bands follow the four slots and are numbered from 1, so a strip of 5 levels gives 9 entries,
    // ending with "Band 5".
    for (int i = 0; i < strip.levelCount; ++i) {
        const uint32_t packed = StripBandColour(strip, i, m.brightnessCorrection != 0);
        entries.push_back({"Band " + std::to_string(i + 1), UnpackColour(packed)});
    }
    return entries;
}

std::string PaletteFileBytes(const std::vector<PaletteEntry>& entries, PaletteFormat format) {
    switch (format) {
        case PaletteFormat::gimp:
            return GimpPalette(entries);
        case PaletteFormat::css:
            return CssProperties(entries);
        case PaletteFormat::json:
            return Json(entries);
        case PaletteFormat::ase:
            return SwatchExchange(entries);
    }
    return {};
}

namespace {

const PaletteFormatChoice& ChoiceOf(int filterIndex) {
    const int index = filterIndex >= 1 && filterIndex <= paletteFormatCount ? filterIndex - 1 : 0;
    return paletteFormatChoices[index];
}

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The position of the dot before one of the four extensions, or npos.
size_t OwnExtensionAt(std::u16string_view fileName) {
    // Separators need no check here: in "a.css\b" the text after the dot is "css\b", which equals
    // no extension.
    const size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos) return dot;
    const std::u16string_view extension = fileName.substr(dot + 1);
    for (const PaletteFormatChoice& choice : paletteFormatChoices) {
        const std::u16string_view own = choice.extension;
        if (own.size() != extension.size()) continue;
        bool same = true;
        for (size_t i = 0; i < own.size(); ++i) same = same && LowerAscii(extension[i]) == own[i];
        if (same) return dot;
    }
    return std::u16string_view::npos;
}

}  // namespace

std::u16string DefaultPaletteFileName(int filterIndex) {
    return u"tintbox-palette." + std::u16string(ChoiceOf(filterIndex).extension);
}

// Swaps the extension only if it is one of the table's: with filter 3, "sky.css" becomes
// "sky.json", but "sky.v2" stays. A bare ".css" stays too, since nothing would stand before the
// new extension.
std::u16string NameForChosenFormat(std::u16string_view fileName, int filterIndex) {
    if (fileName.empty()) return DefaultPaletteFileName(filterIndex);
    const size_t dot = OwnExtensionAt(fileName);
    if (dot == std::u16string_view::npos || dot == 0) return std::u16string(fileName);
    return std::u16string(fileName.substr(0, dot + 1)) + ChoiceOf(filterIndex).extension;
}

std::u16string FolderOfPath(std::u16string_view path) {
    const size_t slash = path.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) return std::u16string();
    // A drive's root keeps its backslash.
    if (slash == 2 && path[1] == u':') return std::u16string(path.substr(0, 3));
    // Drops the separator itself: "C:\pal\sky.gpl" gives "C:\pal", while "C:\sky.gpl" has left
    // above as "C:\".
    return std::u16string(path.substr(0, slash));
}

std::u16string PathOfTypedName(std::u16string_view folder, std::u16string_view typed, int filterIndex) {
    // A drive letter or a leading separator makes the typed name stand by itself; anything else is
    // put under the folder.
    const bool full =
        (typed.size() >= 2 && typed[1] == u':') || (!typed.empty() && (typed[0] == u'\\' || typed[0] == u'/'));
    std::u16string path;
    if (!full) {
        path = folder;
        if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
    }
    path += typed;
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name. Starting here keeps
    // a dot in a folder's name from passing for an extension.
    const size_t nameStart = path.find_last_of(u"\\/") + 1;
    // Any dot in the name keeps it as typed: "sky" under filter 1 becomes "sky.gpl", but "sky.v2"
    // gets nothing added.
    if (path.find(u'.', nameStart) == std::u16string::npos)
        path += u"." + std::u16string(ChoiceOf(filterIndex).extension);
    return path;
}

bool StartsLikeOwnPalette(std::string_view bytes) {
    // What every file of a format starts with: the part that palettes of
    // other entries and other counts share (every palette saved has entries;
    // the swatch exchange counts them in its header).
    const std::vector<PaletteEntry> one = {{"Colour 1", {0, 0, 0}}};
    // Name and colour differ from the first list's, so the shared text ends before either. The
    // count 257 is 00 00 01 01 against 00 00 00 01, so the shared header stops after two count
    // bytes and fits any count up to 65535.
    const std::vector<PaletteEntry> many(257, PaletteEntry{"Band 1", {255, 255, 255}});
    for (const PaletteFormatChoice& choice : paletteFormatChoices) {
        const std::string a = PaletteFileBytes(one, choice.format), b = PaletteFileBytes(many, choice.format);
        size_t shared = 0;
        while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
        const std::string_view start(a.data(), shared);
        // Only the length both sides have is compared, so a file cut short still matches if it
        // agrees that far, and empty input matches as well.
        const size_t compared = std::min(start.size(), bytes.size());
        if (bytes.substr(0, compared) == start.substr(0, compared)) return true;
    }
    return false;
}
