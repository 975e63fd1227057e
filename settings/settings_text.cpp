#include "settings/settings_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "common/cut_families.h"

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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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

// The fields of the keys: one number of the model, an orientation entry, or
// the three channels of a picked colour.
template <auto member>
constexpr SettingsField Number() {
    using Stored = std::remove_reference_t<decltype(std::declval<ViewerModel&>().*member)>;
    return {1, [](const ViewerModel& m, int) -> int32_t { return m.*member; },
            [](ViewerModel& m, int, uint64_t number) { m.*member = LowBits<Stored>(number); }};
}

template <int slot>
constexpr SettingsField OrientationEntry() {
    return {1, [](const ViewerModel& m, int) -> int32_t { return m.orientation[slot]; },
            [](ViewerModel& m, int, uint64_t number) { m.orientation[slot] = LowBits<int8_t>(number); }};
}

constexpr uint8_t Rgb::*rgbChannels[3] = {&Rgb::r, &Rgb::g, &Rgb::b};

template <int slot>
constexpr SettingsField PickedColour() {
    return {3, [](const ViewerModel& m, int channel) -> int32_t { return m.pickedColors[slot].*rgbChannels[channel]; },
            [](ViewerModel& m, int channel, uint64_t number) {
                m.pickedColors[slot].*rgbChannels[channel] = LowBits<uint8_t>(number);
            }};
}

// A key's values start in column 3. Where there are several, each but the
// last takes three columns and the separator after them; the last runs to the
// end of the line.
constexpr size_t valueColumn = 3;
constexpr size_t channelWidth = 3;

// The digit of the key that a line addresses: in a "T" or "C" line column 1
// is a slot, read as a number on its own, so any other character there means
// slot 0; in an "M" line it is the key's digit itself.
char KeyDigit(const Line& line) {
    const char c = line.At(1);
    return line.At(0) == 'M' || IsDigit(c) ? c : '0';
}

bool ApplyLine(ViewerModel& m, const Line& line) {
    const char kind = line.At(0);
    const char digit = KeyDigit(line);
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        if (key.name[0] != kind || key.name[1] != digit) continue;
        const int count = key.field.valueCount;
        for (int i = 0; i < count; ++i) {
            const size_t begin = valueColumn + static_cast<size_t>(i) * (channelWidth + 1);
            const size_t end = i + 1 < count ? begin + channelWidth : line.length;
            key.field.store(m, i, ReadNumber(line, begin, end));
        }
        // A settings line as the program writes it: the key's own name and "=".
        return line.At(1) == key.name[1] && line.At(2) == '=';
    }
    return false;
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
            if (isMark)
                for (int i = 0; i < 3; ++i) bytes_.Take();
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

// Whether a value of the key, read into m, passes the key's check.
bool PassesCheck(const SettingsKey& key, const ViewerModel& m, int32_t value) {
    switch (key.check) {
        case SettingsCheck::none:
            return true;
        case SettingsCheck::toDefault:
        case SettingsCheck::toEarlier:
            return value >= key.low && value <= key.high;
        case SettingsCheck::toEarlierOffered:
            return IsOfferedGranularity(value);
        case SettingsCheck::wholeOrientation:
            return IsCubeSymmetry(m.orientation);
    }
    return true;
}

// Appends the key's line as the program writes it, with its "\n".
void AppendKeyLine(std::string& text, const SettingsKey& key, const ViewerModel& m) {
    text += key.name;
    text += '=';
    const int count = key.field.valueCount;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        AppendFormatted(text, count > 1 ? "%3d" : "%d", key.field.get(m, i));
    }
    text += '\n';
}

// Whether a piece holds nothing but white space, its line end included.
bool IsBlank(const char* piece, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (!IsSpace(piece[i])) return false;
    return true;
}

// The position in settingsKeys of the key whose name `line` begins with,
// followed by "="; settingsKeyCount if none.
size_t KeyOfLine(std::string_view line) {
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const std::string_view name = settingsKeys[k].name;
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == '=') return k;
    }
    return settingsKeyCount;
}

}  // namespace

// clang-format off
extern const SettingsKey settingsKeys[] = {
    {"T0", OrientationEntry<0>(), SettingsCheck::wholeOrientation, 0, 7, {0}},
    {"T1", OrientationEntry<1>(), SettingsCheck::wholeOrientation, 0, 7, {1}},
    {"T2", OrientationEntry<2>(), SettingsCheck::wholeOrientation, 0, 7, {2}},
    {"T3", OrientationEntry<3>(), SettingsCheck::wholeOrientation, 0, 7, {3}},
    {"T4", OrientationEntry<4>(), SettingsCheck::wholeOrientation, 0, 7, {4}},
    {"T5", OrientationEntry<5>(), SettingsCheck::wholeOrientation, 0, 7, {5}},
    {"T6", OrientationEntry<6>(), SettingsCheck::wholeOrientation, 0, 7, {6}},
    {"T7", OrientationEntry<7>(), SettingsCheck::wholeOrientation, 0, 7, {7}},
    {"C0", PickedColour<0>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[0].r, defaultPickedColours[0].g, defaultPickedColours[0].b}},
    {"C1", PickedColour<1>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[1].r, defaultPickedColours[1].g, defaultPickedColours[1].b}},
    {"C2", PickedColour<2>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[2].r, defaultPickedColours[2].g, defaultPickedColours[2].b}},
    {"C3", PickedColour<3>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[3].r, defaultPickedColours[3].g, defaultPickedColours[3].b}},
    {"M0", Number<&ViewerModel::granularity>(), SettingsCheck::toEarlierOffered,
     granularityChoices[0], granularityChoices[granularityChoiceCount - 1], {startGranularity}},
    {"M1", Number<&ViewerModel::interactionMode>(), SettingsCheck::toDefault, backgroundSlot, rotateMode,
     {startInteractionMode}},
    {"M2", Number<&ViewerModel::cutMode>(), SettingsCheck::toDefault, 1, cutFamilyCount, {startCutMode}},
    {"M3", Number<&ViewerModel::cutPosition>(), SettingsCheck::toEarlier, 0, cutPositionMax, {startCutPosition}},
    {"M4", Number<&ViewerModel::brightnessCorrection>(), SettingsCheck::toDefault, 0, 1,
     {startBrightnessCorrection}},
    {"M5", Number<&ViewerModel::copyNotation>(), SettingsCheck::toDefault, 1, copyNotationCount,
     {startCopyNotation}},
};
// clang-format on
extern const size_t settingsKeyCount = sizeof settingsKeys / sizeof settingsKeys[0];

bool WritesKey(size_t k, const ViewerModel& m) {
    if (k < settingsKeysInEverySave) return true;
    const SettingsKey& key = settingsKeys[k];
    for (int i = 0; i < key.field.valueCount; ++i) {
        if (key.field.get(m, i) != key.defaults[i]) return true;
    }
    return false;
}

std::string FormatSettingsText(const ViewerModel& m) {
    std::string text;
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        if (WritesKey(k, m)) AppendKeyLine(text, settingsKeys[k], m);
    }
    return text;
}

bool ApplySettingsLine(ViewerModel& m, const char* piece, size_t length) {
    if (length <= 1) return false;
    if (piece[length - 1] == '\n') --length;
    // A CR before the LF, or one that ended a piece cut off just before its LF.
    if (length > 0 && piece[length - 1] == '\r') --length;
    return ApplyLine(m, Line{piece, length});
}

void FinishSettings(ViewerModel& m, const ViewerModel& before) {
    // Every check looks at the values as read, so that the fallback of one
    // orientation entry cannot make the others pass.
    const ViewerModel read = m;
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        for (int i = 0; i < key.field.valueCount; ++i) {
            if (PassesCheck(key, read, key.field.get(read, i))) continue;
            const int32_t earlier = key.field.get(before, i);
            const bool keepsEarlier =
                (key.check == SettingsCheck::toEarlier || key.check == SettingsCheck::toEarlierOffered) &&
                PassesCheck(key, before, earlier);
            const int32_t value = keepsEarlier ? earlier : key.defaults[i];
            key.field.store(m, i, static_cast<uint64_t>(static_cast<int64_t>(value)));
        }
    }
}

namespace {

SettingsLineCounts ReadCounting(ViewerModel& m, SettingsByteSource source, void* context) {
    const ViewerModel before = m;
    SettingsLineCounts counts;
    TextModeCharacters characters(source, context);
    char piece[settingsLineBufferSize];
    size_t pieceLength = 0;
    const auto apply = [&] {
        if (ApplySettingsLine(m, piece, pieceLength))
            ++counts.settingsLines;
        else if (!IsBlank(piece, pieceLength))
            ++counts.foreignLines;
        pieceLength = 0;
    };
    for (int c = characters.Next(); c >= 0; c = characters.Next()) {
        piece[pieceLength++] = static_cast<char>(c);
        // Like fgets: a piece ends after its "\n" or when the buffer is full.
        if (c == '\n' || pieceLength == settingsLineBufferSize - 1) apply();
    }
    if (pieceLength > 0) apply();

    FinishSettings(m, before);
    return counts;
}

}  // namespace

size_t ReadSettings(ViewerModel& m, SettingsByteSource source, void* context) {
    return ReadCounting(m, source, context).settingsLines;
}

size_t ReadSettingsText(ViewerModel& m, std::string_view bytes) {
    return ReadSettingsTextCounting(m, bytes).settingsLines;
}

SettingsLineCounts ReadSettingsTextCounting(ViewerModel& m, std::string_view bytes) {
    TextSource source{bytes};
    return ReadCounting(m, ReadFromText, &source);
}

// The first file format's keys end with brightnessCorrection's.
extern const size_t settingsKeysInEverySave = KeyOfLine("M4=") + 1;

LeftoverText ClassifyLeftoverText(std::string_view bytes) {
    if (bytes.size() > settingsReadLimit) return LeftoverText::foreign;
    // Every save writes the keys of the table from its head on, a save from
    // before a key was added only those before it: line k holds key k.
    size_t next = 0;
    for (size_t end; (end = bytes.find("\r\n")) != std::string_view::npos; ++next) {
        const std::string_view line = bytes.substr(0, end);
        if (next == settingsKeyCount || KeyOfLine(line) != next) return LeftoverText::foreign;
        // Exactly the line the program writes for the values it holds.
        ViewerModel scratch = {};
        ApplySettingsLine(scratch, line.data(), line.size());
        std::string written;
        AppendKeyLine(written, settingsKeys[next], scratch);
        written.pop_back();
        if (written != line) return LeftoverText::foreign;
        bytes.remove_prefix(end + 2);
    }
    if (bytes.empty()) return next >= settingsKeysInEverySave ? LeftoverText::whole : LeftoverText::cutShort;
    if (next == settingsKeyCount) return LeftoverText::foreign;
    // What is left may be the start of the next key's line, cut off.
    const std::string head = std::string(settingsKeys[next].name) + '=';
    const std::string_view start = bytes.substr(0, std::min(bytes.size(), head.size()));
    std::string_view rest = bytes.substr(start.size());
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    return head.compare(0, start.size(), start) == 0 &&
                   rest.find_first_not_of("0123456789-, ") == std::string_view::npos
               ? LeftoverText::cutShort
               : LeftoverText::foreign;
}

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool IsAsideText(uint32_t value, std::string_view bytes, unsigned attempts) {
    for (unsigned attempt = 0; attempt < attempts; ++attempt)
        if (AsideNameValue(bytes, attempt) == value) return true;
    return false;
}

std::string PaddedToLength(std::string bytes, uint64_t oldLength) {
    if (oldLength > bytes.size()) bytes.append(static_cast<size_t>(oldLength - bytes.size()), '\n');
    return bytes;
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
