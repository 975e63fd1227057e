#include "panel/dialog_template.h"

namespace {

constexpr uint16_t extendedSignature = 0xFFFF;
constexpr uint32_t setFontStyle = 0x40;    // DS_SETFONT
constexpr uint32_t shellFontStyle = 0x48;  // DS_SHELLFONT, which includes DS_SETFONT

// Offsets of the fixed part of DLGTEMPLATEEX: dlgVer, signature, helpID,
// exStyle, style, cDlgItems, x, y, cx, cy.
constexpr size_t signatureOffset = 2;
constexpr size_t styleOffset = 12;
constexpr size_t fixedHeaderSize = 26;
// The font's point size, weight, italic flag and character set before its face.
constexpr size_t fontAttributesSize = 6;

uint16_t Word(const uint8_t* bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t DoubleWord(const uint8_t* bytes, size_t at) {
    return Word(bytes, at) | (static_cast<uint32_t>(Word(bytes, at + 2)) << 16);
}

// Steps over a zero-terminated UTF-16 string starting at `at`; false if the
// template ends first.
bool SkipString(const uint8_t* bytes, size_t size, size_t& at) {
    for (;;) {
        if (at + 2 > size) return false;
        const uint16_t unit = Word(bytes, at);
        at += 2;
        if (unit == 0) return true;
    }
}

// Steps over a menu or class field: nothing (0), an ordinal (0xFFFF and a
// number) or a string.
bool SkipNameOrOrdinal(const uint8_t* bytes, size_t size, size_t& at) {
    if (at + 2 > size) return false;
    const uint16_t first = Word(bytes, at);
    if (first == 0) {
        at += 2;
        return true;
    }
    if (first == 0xFFFF) {
        if (at + 4 > size) return false;
        at += 4;
        return true;
    }
    return SkipString(bytes, size, at);
}

// Where the font's face begins and where it ends (after its terminator).
struct FaceField {
    size_t begin = 0;
    size_t end = 0;
};

bool FindFace(const uint8_t* bytes, size_t size, FaceField& face) {
    if (bytes == nullptr || size < fixedHeaderSize) return false;
    if (Word(bytes, 0) != 1 || Word(bytes, signatureOffset) != extendedSignature) return false;
    const uint32_t style = DoubleWord(bytes, styleOffset);
    if ((style & setFontStyle) == 0 && (style & shellFontStyle) != shellFontStyle) return false;
    size_t at = fixedHeaderSize;
    if (!SkipNameOrOrdinal(bytes, size, at) || !SkipNameOrOrdinal(bytes, size, at)) return false;
    if (!SkipString(bytes, size, at)) return false;  // the title
    at += fontAttributesSize;
    face.begin = at;
    if (!SkipString(bytes, size, at)) return false;
    face.end = at;
    return true;
}

size_t AlignedToDoubleWord(size_t offset) {
    return (offset + 3) & ~static_cast<size_t>(3);
}

void AppendUtf16(std::vector<uint8_t>& out, const std::wstring& text) {
    auto unit = [&out](uint32_t value) {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    for (wchar_t c : text) {
        const uint32_t code = static_cast<uint32_t>(c);
        if (code > 0xFFFF) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    unit(0);
}

}  // namespace

std::wstring DialogTemplateFace(const uint8_t* bytes, size_t size) {
    FaceField field;
    if (!FindFace(bytes, size, field)) return {};
    std::wstring face;
    for (size_t at = field.begin; at + 2 < field.end; at += 2) face += static_cast<wchar_t>(Word(bytes, at));
    return face;
}

std::vector<uint8_t> DialogTemplateWithFace(const uint8_t* bytes, size_t size, const std::wstring& face) {
    FaceField field;
    if (!FindFace(bytes, size, field)) return {};
    // The items begin on the first double word after the header, counted
    // from the template's start; with a face of another length they begin
    // elsewhere, and each keeps its alignment as they move together by
    // whole double words.
    const size_t items = AlignedToDoubleWord(field.end);
    std::vector<uint8_t> out(bytes, bytes + field.begin);
    AppendUtf16(out, face);
    out.resize(AlignedToDoubleWord(out.size()), 0);
    if (items < size) out.insert(out.end(), bytes + items, bytes + size);
    return out;
}
