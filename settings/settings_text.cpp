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

// The bytes of a settings file, at most settingsReadLimit of them, with a
// look-ahead of a few bytes.
class FileBytes {
public:
    FileBytes(SettingsByteSource source, void* context) : source_(source), context_(context) {}

    // The byte `ahead` places after the next one, without taking it; -1 past the end.
    int Peek(size_t ahead) {
        while (pos_ + ahead >= length_ && Refill()) {}
        return pos_ + ahead < length_ ? static_cast<unsigned char>(block_[pos_ + ahead]) : -1;
    }

    int Take() {
        int c = Peek(0);
        if (c >= 0) ++pos_;
        return c;
    }

private:
    // Appends the source's next bytes to what is left unread; false once it has no more.
    bool Refill() {
        if (sourceEnded_) return false;
        std::memmove(block_, block_ + pos_, length_ - pos_);
        length_ -= pos_;
        pos_ = 0;
        size_t room = sizeof block_ - length_;
        if (room > settingsReadLimit - consumed_) room = settingsReadLimit - consumed_;
        size_t n = room == 0 ? 0 : source_(context_, block_ + length_, room);
        if (n > room) n = room;
        if (n == 0) {
            sourceEnded_ = true;
            return false;
        }
        length_ += n;
        consumed_ += n;
        return true;
    }

    SettingsByteSource source_;
    void* context_;
    char block_[4096];
    size_t length_ = 0;
    size_t pos_ = 0;
    size_t consumed_ = 0;
    bool sourceEnded_ = false;
};

// The file's characters as single bytes of the program's own text. A file
// that begins with a UTF-16 byte-order mark, little- or big-endian, is decoded
// from it, each character outside ASCII (a surrogate pair counting as one)
// becoming settingsNonAsciiCharacter; an odd byte at its end is dropped. Any
// other file is taken byte by byte, after a UTF-8 byte-order mark at its start.
class ProgramCharacters {
public:
    explicit ProgramCharacters(FileBytes& bytes) : bytes_(bytes) {
        const int first = bytes_.Peek(0), second = bytes_.Peek(1);
        if (first == 0xFF && second == 0xFE) {
            encoding_ = Encoding::utf16LittleEndian;
        } else if (first == 0xFE && second == 0xFF) {
            encoding_ = Encoding::utf16BigEndian;
        } else {
            static constexpr int utf8Mark[] = {0xEF, 0xBB, 0xBF};
            bool isMark = true;
            for (size_t i = 0; i < 3 && isMark; ++i) isMark = bytes_.Peek(i) == utf8Mark[i];
            if (isMark) for (int i = 0; i < 3; ++i) bytes_.Take();
            return;
        }
        bytes_.Take();
        bytes_.Take();
    }

    // The next character, or -1 at the end, without taking it.
    int Peek() {
        if (!peeked_) {
            next_ = Decode();
            peeked_ = true;
        }
        return next_;
    }

    int Take() {
        const int c = Peek();
        peeked_ = false;
        return c;
    }

private:
    enum class Encoding { bytes, utf16LittleEndian, utf16BigEndian };

    // The next UTF-16 code unit, or -1 when fewer than two bytes are left.
    int CodeUnit() {
        const int first = bytes_.Take();
        const int second = bytes_.Take();
        if (first < 0 || second < 0) return -1;
        return encoding_ == Encoding::utf16LittleEndian ? first | second << 8 : first << 8 | second;
    }

    int Decode() {
        if (encoding_ == Encoding::bytes) return bytes_.Take();
        const int unit = CodeUnit();
        if (unit < 0) return -1;
        if (unit < 0x80) return unit;
        // A high surrogate followed by a low one is a single character.
        if (unit >= 0xD800 && unit <= 0xDBFF && bytes_.Peek(1) >= 0) {
            const int low = encoding_ == Encoding::utf16LittleEndian ? bytes_.Peek(0) | bytes_.Peek(1) << 8
                                                                     : bytes_.Peek(0) << 8 | bytes_.Peek(1);
            if (low >= 0xDC00 && low <= 0xDFFF) CodeUnit();
        }
        return static_cast<unsigned char>(settingsNonAsciiCharacter);
    }

    FileBytes& bytes_;
    Encoding encoding_ = Encoding::bytes;
    bool peeked_ = false;
    int next_ = -1;
};

// The characters of a settings file as the C runtime's text mode delivers
// them: CR LF becomes LF, a CR alone stays, and a Ctrl-Z ends the text.
class TextModeCharacters {
public:
    TextModeCharacters(SettingsByteSource source, void* context) : bytes_(source, context), characters_(bytes_) {}

    // The next character, or -1 at the end of the text.
    int Next() {
        if (ended_) return -1;
        int c = characters_.Take();
        if (c < 0 || c == ctrlZ) {
            ended_ = true;
            return -1;
        }
        if (c == '\r' && characters_.Peek() == '\n') return characters_.Take();
        return c;
    }

private:
    static constexpr int ctrlZ = 0x1A;

    FileBytes bytes_;
    ProgramCharacters characters_;
    bool ended_ = false;
};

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
    TextModeCharacters characters(source, context);
    char piece[settingsLineBufferSize];
    size_t pieceLength = 0;
    for (int c = characters.Next(); c >= 0; c = characters.Next()) {
        piece[pieceLength++] = static_cast<char>(c);
        // Like fgets: a piece ends after its "\n" or when the buffer is full.
        if (c == '\n' || pieceLength == settingsLineBufferSize - 1) {
            ApplySettingsLine(m, piece, pieceLength);
            pieceLength = 0;
        }
    }
    if (pieceLength > 0) ApplySettingsLine(m, piece, pieceLength);

    FinishSettings(m, before);
}

void ReadSettingsText(ViewerModel& m, std::string_view bytes) {
    TextSource source{bytes};
    ReadSettings(m, ReadFromText, &source);
}

std::string WithCrLfLineEnds(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}
