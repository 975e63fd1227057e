#include "settings/settings_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

void AppendFormatted(std::string& text, const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char line[64];
    int n = std::snprintf(line, sizeof line, format, a, b, c, d);
    if (n > 0) text.append(line, static_cast<size_t>(n));
}

// One line with its line end removed; characters past its end read as NUL.
struct Line {
    const char* text;
    size_t length;

    char At(size_t column) const { return column < length ? text[column] : '\0'; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C locale knows it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The decimal number in columns [begin, end) of the line, the end clamped to
// the line's end: white space skipped, an optional sign, then digits up to the
// first non-digit; no digits read as 0. The value is accumulated modulo 2^64,
// so however many digits there are, its low 64 bits (and thus the low bits
// that any field keeps) are exactly those of the number written.
uint64_t ReadNumber(const Line& line, size_t begin, size_t end) {
    if (end > line.length) end = line.length;
    size_t i = begin;
    while (i < end && IsSpace(line.text[i])) ++i;
    bool negative = false;
    if (i < end && (line.text[i] == '+' || line.text[i] == '-')) {
        negative = line.text[i] == '-';
        ++i;
    }
    uint64_t value = 0;
    for (; i < end && IsDigit(line.text[i]); ++i) {
        value = value * 10u + static_cast<uint64_t>(line.text[i] - '0');
    }
    return negative ? 0u - value : value;
}

uint64_t ReadNumberToEnd(const Line& line, size_t begin) { return ReadNumber(line, begin, line.length); }

// The number that the single character in `column` spells on its own: its
// digit, or 0 for any other character or a column past the end.
int SlotAt(const Line& line, size_t column) {
    char c = line.At(column);
    return IsDigit(c) ? c - '0' : 0;
}

// The low bits of `value` that fit into T, read as T's two's-complement value.
template <typename T>
T LowBits(uint64_t value) {
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    if constexpr (std::is_signed_v<T>) {
        if (bits > static_cast<U>(std::numeric_limits<T>::max())) {
            // Subtract 2^width in a wider type to get the negative value.
            return static_cast<T>(static_cast<int64_t>(bits) - static_cast<int64_t>(std::numeric_limits<U>::max()) - 1);
        }
    }
    return static_cast<T>(bits);
}

void ApplyLine(ViewerModel& m, const Line& line) {
    switch (line.At(0)) {
    case 'T': {
        int slot = SlotAt(line, 1);
        if (slot <= 7) m.orientation[slot] = LowBits<int8_t>(ReadNumberToEnd(line, 3));
        break;
    }
    case 'C': {
        int slot = SlotAt(line, 1);
        if (slot < pickSlotCount) {
            m.pickedColors[slot].r = LowBits<uint8_t>(ReadNumber(line, 3, 6));
            m.pickedColors[slot].g = LowBits<uint8_t>(ReadNumber(line, 7, 10));
            m.pickedColors[slot].b = LowBits<uint8_t>(ReadNumberToEnd(line, 11));
        }
        break;
    }
    case 'M': {
        // A line without column 1 reads NUL there and selects no field.
        switch (line.At(1)) {
        case '0': m.granularity = LowBits<int16_t>(ReadNumberToEnd(line, 3)); break;
        case '1': m.interactionMode = LowBits<int8_t>(ReadNumberToEnd(line, 3)); break;
        case '2': m.cutMode = LowBits<int8_t>(ReadNumberToEnd(line, 3)); break;
        case '3': m.cutPosition = LowBits<int32_t>(ReadNumberToEnd(line, 3)); break;
        case '4': m.brightnessCorrection = LowBits<int8_t>(ReadNumberToEnd(line, 3)); break;
        default: break;
        }
        break;
    }
    default:
        break;
    }
}

struct TextSource {
    std::string_view text;
};

size_t ReadFromText(void* context, char* buffer, size_t capacity) {
    TextSource& source = *static_cast<TextSource*>(context);
    size_t n = source.text.size() < capacity ? source.text.size() : capacity;
    if (n > 0) std::memcpy(buffer, source.text.data(), n);
    source.text.remove_prefix(n);
    return n;
}

bool IsValidCutPosition(int32_t position) { return position >= 0 && position <= cutPositionMax; }

}  // namespace

std::string FormatSettingsText(const ViewerModel& m) {
    std::string text;
    for (int s = 0; s < 8; ++s) AppendFormatted(text, "T%c=%d\n", '0' + s, m.orientation[s]);
    for (int s = 0; s < pickSlotCount; ++s) {
        const Rgb& color = m.pickedColors[s];
        AppendFormatted(text, "C%c=%3d,%3d,%3d\n", '0' + s, color.r, color.g, color.b);
    }
    AppendFormatted(text, "M0=%d\n", m.granularity);
    AppendFormatted(text, "M1=%d\n", m.interactionMode);
    AppendFormatted(text, "M2=%d\n", m.cutMode);
    AppendFormatted(text, "M3=%d\n", m.cutPosition);
    AppendFormatted(text, "M4=%d\n", m.brightnessCorrection);
    return text;
}

void ApplySettingsLine(ViewerModel& m, const char* piece, size_t length) {
    if (length <= 1) return;
    if (piece[length - 1] == '\n') --length;
    // A CR before the LF, or one that ended a piece cut off just before its LF.
    if (length > 0 && piece[length - 1] == '\r') --length;
    ApplyLine(m, Line{piece, length});
}

void FinishSettings(ViewerModel& m, const ViewerModel& before) {
    if (!IsInteractionMode(m.interactionMode)) m.interactionMode = firstColourSlot;
    m.cutMode = CutFamily(m.cutMode);
    if (m.brightnessCorrection < 0 || m.brightnessCorrection > 1) m.brightnessCorrection = 0;

    if (!IsOfferedGranularity(m.granularity)) {
        m.granularity = IsOfferedGranularity(before.granularity) ? before.granularity : int16_t{8};
    }
    if (!IsValidCutPosition(m.cutPosition)) {
        m.cutPosition = IsValidCutPosition(before.cutPosition) ? before.cutPosition : 0;
    }
    if (!IsCubeSymmetry(m.orientation)) SetIdentityOrientation(m.orientation);
}

void ReadSettings(ViewerModel& m, SettingsByteSource source, void* context) {
    const ViewerModel before = m;
    char block[4096];
    size_t blockLength = 0;
    size_t blockPos = 0;
    bool atEnd = false;

    char piece[settingsLineBufferSize];
    size_t pieceLength = 0;
    for (;;) {
        if (blockPos == blockLength && !atEnd) {
            blockLength = source(context, block, sizeof block);
            if (blockLength > sizeof block) blockLength = sizeof block;
            blockPos = 0;
            atEnd = blockLength == 0;
        }
        if (atEnd) break;
        char c = block[blockPos++];
        piece[pieceLength++] = c;
        // Like fgets: a piece ends after its "\n" or when the buffer is full.
        if (c == '\n' || pieceLength == settingsLineBufferSize - 1) {
            ApplySettingsLine(m, piece, pieceLength);
            pieceLength = 0;
        }
    }
    if (pieceLength > 0) ApplySettingsLine(m, piece, pieceLength);

    FinishSettings(m, before);
}

void ReadSettingsText(ViewerModel& m, std::string_view text) {
    TextSource source{text};
    ReadSettings(m, ReadFromText, &source);
}

bool SettingsPathFromModulePath(std::string_view modulePath, char* path, size_t pathSize) {
    if (pathSize > 0) path[0] = '\0';
    if (modulePath.empty()) return false;
    size_t dot = modulePath.rfind('.');
    size_t stemLength = dot == std::string_view::npos ? modulePath.size() : dot;
    static constexpr char extension[] = ".ini";
    const size_t extensionLength = sizeof extension - 1;
    if (stemLength + extensionLength >= pathSize) return false;  // room for the terminator too
    std::memcpy(path, modulePath.data(), stemLength);
    std::memcpy(path + stemLength, extension, extensionLength + 1);
    return true;
}
