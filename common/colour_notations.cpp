#include "common/colour_notations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/pixels.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// How far, in steps of a channel byte, a colour read from oklch() may lie
// outside 0..255 and still be in the gamut: the written decimals move a
// colour by at most 0.87 of a step.
constexpr double gamutTolerance = 1.0;

// Straight-line distance in Oklab, where equal distances look roughly equally different. It ranks
// candidates both for reading oklch() and for finding a colour's name.
double OklabDistance(const Oklab& x, const Oklab& y) {
    const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

// The linear light of every channel byte, worked out once.
struct LinearTable {
    // Spares a power function per channel: NearestWritten converts up to 27 candidates for one
    // text, and NearestCssName converts the whole name table.
    double values[256];
    LinearTable() {
        for (int v = 0; v < 256; ++v) values[v] = SrgbToLinear(v / 255.0);
    }
};
const LinearTable& Linear() {
    // Built at the first call, so it is ready even if a conversion is asked for while other static
    // objects are still being set up.
    static const LinearTable table;
    return table;
}

void AppendHexByte(std::u16string& text, uint8_t value) {
    text += static_cast<char16_t>(upperHexDigits[value >> 4]);
    text += static_cast<char16_t>(upperHexDigits[value & 0x0F]);
}

// Widening unit by unit is right only for ASCII, where the char and the UTF-16 unit have the same
// value.
void AppendAscii(std::u16string& text, const char* ascii) {
    while (*ascii) text += static_cast<char16_t>(*ascii++);
}

void AppendNumber(std::u16string& text, long long value) {
    AppendAscii(text, std::to_string(value).c_str());
}

// value / 255 with three decimals, worked out in integers so that every byte
// rounds the same way on every compiler: round(value * 1000 / 255).
void AppendUnitChannel(std::u16string& text, uint8_t value) {
    // Adding half the divisor before the division rounds to nearest. For 128 it is 256255 / 510 =
    // 502, written "0.502"; for 255 it is 510255 / 510 = 1000, written "1.000".
    const int thousandths = (value * 1000 * 2 + 255) / (2 * 255);
    AppendNumber(text, thousandths / 1000);
    text += u'.';
    const int fraction = thousandths % 1000;
    text += static_cast<char16_t>(u'0' + fraction / 100);
    text += static_cast<char16_t>(u'0' + fraction / 10 % 10);
    text += static_cast<char16_t>(u'0' + fraction % 10);
}

// Degrees of atan2(y, x) in 0 <= h < 360.
double DegreesOf(double y, double x) {
    double h = std::atan2(y, x) * 180.0 / pi;
    if (h < 0) h += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360.0, which has to wrap to 0 to stay in
    // the range.
    if (h >= 360.0) h -= 360.0;
    return h;
}

// The oklch() values as the notation writes them: L and C in ten-thousandths,
// H in hundredths, an achromatic colour with C and H 0.
struct WrittenOklch {
    // Whole numbers make the comparison exact: two colours are equal here when their written texts
    // are the same, whatever their floating-point remainders.
    int32_t l, c, h;
    bool operator==(const WrittenOklch& o) const { return l == o.l && c == o.c && h == o.h; }
};

WrittenOklch WrittenOf(double l, double c, double h) {
    WrittenOklch written = {RoundHalfAwayFromZero(l * 10000.0), RoundHalfAwayFromZero(c * 10000.0),
                            RoundHalfAwayFromZero(h * 100.0)};
    // A hue means nothing without chroma, and a hue such as 359.996 rounds up to 36000 hundredths,
    // which is the same direction as 0. Both get the one spelling 0, so equal texts compare equal.
    if (written.c == 0 || written.h >= 36000) written.h = 0;
    return written;
}

WrittenOklch WrittenOf(const Oklch& lch) {
    return WrittenOf(lch.l, lch.c, lch.h);
}

std::u16string OklchText(Rgb colour) {
    // Rounds before formatting, so the digits shown are exactly the integers that NearestWritten
    // compares when the text is read back. A lightness of 0.6279 becomes 6279 and is written
    // "62.79%".
    const WrittenOklch written = WrittenOf(OklchOf(colour));
    std::u16string text = u"oklch(";
    text += FixedDecimals(written.l / 100.0, 2);
    text += u"% ";
    text += FixedDecimals(written.c / 10000.0, 4);
    text += u' ';
    text += FixedDecimals(written.h / 100.0, 2);
    text += u')';
    return text;
}

// n / d rounded half away from zero, for n >= 0 and d > 0.
int RoundedQuotient(int n, int d) {
    // Doubling both sides lets the half be added in integers. For 2940 / 24 = 122.5 it is (5880 +
    // 24) / 48 = 123.
    return (2 * n + d) / (2 * d);
}

// Worked out in whole numbers: a value exactly halfway, such as the hue 122.5
// of (0, 24, 1) or the saturation 87.5% of (7, 7, 105), which floating point
// may hold a hair below, rounds away from zero.
std::u16string HslText(Rgb colour) {
    const int r = colour.r, g = colour.g, b = colour.b;
    const int high = std::max(r, std::max(g, b)), low = std::min(r, std::min(g, b));
    const int range = high - low, sum = high + low;
    // A grey has no range to divide by and keeps hue 0 and saturation 0.
    int hue = 0, saturation = 0;
    if (range > 0) {
        // The hue in degrees as a fraction over the range, 0 <= hue < 360 * range.
        int sixtieths = 0;
        if (high == r) {
            // With red highest and blue above green the difference is negative; a full turn is
            // added because RoundedQuotient needs n >= 0. The other two branches cannot go
            // negative, as their offsets of 120 and 240 degrees outweigh a difference of at most
            // 60.
            sixtieths = 60 * (g - b) + (g < b ? 360 * range : 0);
        } else if (high == g) {
            sixtieths = 60 * (b - r) + 120 * range;
        } else {
            sixtieths = 60 * (r - g) + 240 * range;
        }
        // Rounding can reach a full turn: (255, 0, 1) gives 91740 / 255, about 359.8, which rounds
        // to 360 and wraps to 0.
        hue = RoundedQuotient(sixtieths, range) % 360;
        // The divisor is the largest range possible at this lightness and is above 0 whenever
        // range is. For (7, 7, 105) it is min(112, 398) = 112, and 9800 / 112 = 87.5 rounds to 88.
        saturation = RoundedQuotient(100 * range, std::min(sum, 2 * 255 - sum));
    }
    std::u16string text = u"hsl(";
    AppendNumber(text, hue);
    text += u", ";
    AppendNumber(text, saturation);
    text += u"%, ";
    // Lightness is the mean of the highest and lowest channel, so sum is taken against 2 * 255:
    // black gives 0 and white 100.
    AppendNumber(text, RoundedQuotient(100 * sum, 2 * 255));
    text += u"%)";
    return text;
}

// ---- Reading ----

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The hex digits of `text` (at most eight) as one number, or -1 when any is no
// hex digit. A long long: eight digits overflow the 32-bit long.
long long HexValue(std::u16string_view text) {
    // An empty text would come out as 0, so the callers check the length before they ask.
    long long value = 0;
    for (char16_t c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// #RRGGBB, RRGGBB and #RGB, and with the hash the opaque alpha forms
// #RRGGBBFF and #RGBF: an alpha below FF is refused, as every alpha below 1 is.
std::optional<Rgb> ReadHex(std::u16string_view text) {
    const bool hash = !text.empty() && text.front() == u'#';
    if (hash) text.remove_prefix(1);
    if (hash && (text.size() == 8 || text.size() == 4)) {
        const size_t alphaDigits = text.size() / 4;
        if (HexValue(text.substr(text.size() - alphaDigits)) != (alphaDigits == 2 ? 0xFF : 0xF)) return std::nullopt;
        text.remove_suffix(alphaDigits);
    }
    if (text.size() == 6) {
        const long long value = HexValue(text);
        if (value < 0) return std::nullopt;
        return Rgb{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8 & 0xFF),
                   static_cast<uint8_t>(value & 0xFF)};
    }
    // #RGB only with its #: three digits alone are too easily something else.
    if (hash && text.size() == 3) {
        const long long value = HexValue(text);
        if (value < 0) return std::nullopt;
        const auto twice = [](long long digit) { return static_cast<uint8_t>(digit * 17); };
        return Rgb{twice(value >> 8), twice(value >> 4 & 0xF), twice(value & 0xF)};
    }
    return std::nullopt;
}

// 0x followed by one to eight hex digits, 0x00BBGGRR.
std::optional<Rgb> ReadColorRef(std::u16string_view text) {
    if (text.size() < 3 || text[0] != u'0' || (text[1] != u'x' && text[1] != u'X')) return std::nullopt;
    text.remove_prefix(2);
    if (text.size() > 8) return std::nullopt;
    const long long value = HexValue(text);
    if (value < 0 || value > 0xFFFFFF) return std::nullopt;
    return UnpackColour(static_cast<uint32_t>(value));
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsIgnoringCase(std::u16string_view text, const char* ascii) {
    size_t i = 0;
    for (; ascii[i]; ++i) {
        if (i >= text.size() || Lower(text[i]) != static_cast<char16_t>(ascii[i])) return false;
    }
    return i == text.size();
}

enum class Unit : uint8_t { none, percent, deg, rad, grad, turn };

// One number of a list as written: an optional sign, digits with an optional
// fraction and exponent, an optional unit right after it; or the keyword none.
// The digits are kept as well as the value, so that a range is decided from
// the text itself and not from a double that lost its last digits.
struct Component {
    bool isNone = false;
    bool negative = false;
    bool hasPoint = false;
    Unit unit = Unit::none;
    // The value is 0.<significant> * 10^point; no leading or trailing zeros,
    // empty for zero. The point saturates far beyond any range.
    std::string significant;
    long long point = 0;
    double magnitude = 0;  // may be infinite
    double Value() const { return negative ? -magnitude : magnitude; }
    bool IsZero() const { return significant.empty(); }
    // Decimal places the value needs, 0 for a whole number.
    long long Decimals() const { return std::max<long long>(0, static_cast<long long>(significant.size()) - point); }
};

constexpr long long pointLimit = 1000000;

bool ReadComponent(std::u16string_view text, Component& component) {
    if (EqualsIgnoringCase(text, "none")) {
        component.isNone = true;
        return true;
    }
    size_t i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) component.negative = text[i++] == u'-';
    std::string digits;
    long long wholeDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++wholeDigits) digits += static_cast<char>(text[i]);
    if (i < text.size() && text[i] == u'.') {
        component.hasPoint = true;
        for (++i; i < text.size() && IsDigit(text[i]); ++i) digits += static_cast<char>(text[i]);
    }
    if (digits.empty()) return false;
    long long exponent = 0;
    if (i + 1 < text.size() && Lower(text[i]) == u'e' &&
        (IsDigit(text[i + 1]) ||
         ((text[i + 1] == u'+' || text[i + 1] == u'-') && i + 2 < text.size() && IsDigit(text[i + 2])))) {
        ++i;
        const bool negativeExponent = text[i] == u'-';
        if (text[i] == u'+' || text[i] == u'-') ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent = std::min(pointLimit, exponent * 10 + (text[i] - u'0'));
        }
        if (negativeExponent) exponent = -exponent;
    }
    const std::u16string_view unit = text.substr(i);
    if (unit.empty()) {
        component.unit = Unit::none;
    } else if (unit == u"%") {
        component.unit = Unit::percent;
    } else if (EqualsIgnoringCase(unit, "deg")) {
        component.unit = Unit::deg;
    } else if (EqualsIgnoringCase(unit, "rad")) {
        component.unit = Unit::rad;
    } else if (EqualsIgnoringCase(unit, "grad")) {
        component.unit = Unit::grad;
    } else if (EqualsIgnoringCase(unit, "turn")) {
        component.unit = Unit::turn;
    } else {
        return false;
    }

    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        const size_t last = digits.find_last_not_of('0');
        component.significant = digits.substr(first, last - first + 1);
        const long long point = wholeDigits - static_cast<long long>(first) + exponent;
        component.point = std::max(-pointLimit, std::min(pointLimit, point));
        // The value from the significant digits alone: 0.<digits> * 10^point.
        if (component.point > 400) {
            component.magnitude = HUGE_VAL;
        } else if (component.point < -400) {
            component.magnitude = 0;
        } else {
            const std::string ascii =
                "0." + component.significant.substr(0, 40) + "e" + std::to_string(component.point);
            component.magnitude = std::strtod(ascii.c_str(), nullptr);
        }
    }
    return true;
}

// -1, 0 or 1 as the component's magnitude is below, at or above `bound`, a
// whole number, compared digit by digit.
int CompareMagnitude(const Component& c, long long bound) {
    const std::string digits = bound == 0 ? std::string() : std::to_string(bound);
    const size_t last = digits.find_last_not_of('0');
    const std::string boundSignificant = digits.substr(0, last == std::string::npos ? 0 : last + 1);
    const long long boundPoint = static_cast<long long>(digits.size());
    if (c.IsZero() || boundSignificant.empty()) {
        if (c.IsZero() && boundSignificant.empty()) return 0;
        return c.IsZero() ? -1 : 1;
    }
    if (c.point != boundPoint) return c.point < boundPoint ? -1 : 1;
    const int order = c.significant.compare(boundSignificant);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Whether the written value lies in 0..high, decided from its digits.
bool InRange(const Component& c, long long high) {
    if (c.negative && !c.IsZero()) return false;
    return CompareMagnitude(c, high) <= 0;
}

// What a call holds: three components and an optional alpha, separated by
// commas (with blanks around them or not) or by blanks alone, the alpha
// after "/" or, with commas, as a fourth.
struct ComponentList {
    Component c[3];
    bool hasAlpha = false;
    Component alpha;
};

bool ReadList(std::u16string_view text, ComponentList& list, bool alphaAllowed) {
    Component found[4];
    size_t count = 0;
    bool commas = false, slash = false;
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != u',' && text[end] != u'/') ++end;
        if (count == 4 || !ReadComponent(text.substr(i, end - i), found[count])) return false;
        ++count;
        i = end;
        skipBlanks();
        if (i < text.size() && (text[i] == u',' || text[i] == u'/')) {
            if (text[i] == u'/') {
                if (count != 3 || commas || slash) return false;
                slash = true;
            } else {
                if (slash) return false;
                commas = true;
            }
            ++i;
            skipBlanks();
            if (i == text.size()) return false;
        }
    }
    if (count == 4 && !(commas || slash)) return false;
    if (count < 3 || (count == 4 && !alphaAllowed)) return false;
    for (int k = 0; k < 3; ++k) list.c[k] = found[k];
    list.hasAlpha = count == 4;
    if (list.hasAlpha) list.alpha = found[3];
    return true;
}

bool ReadThree(std::u16string_view text, Component (&components)[3]) {
    ComponentList list;
    if (!ReadList(text, list, false)) return false;
    for (int k = 0; k < 3; ++k) components[k] = list.c[k];
    return true;
}

// An opaque alpha: 1 or 100 %, or none given. Any alpha below 1 is refused:
// the program keeps no transparency, and a colour read without it would be
// another colour than the one meant.
bool IsOpaque(const ComponentList& list) {
    if (!list.hasAlpha) return true;
    const Component& a = list.alpha;
    if (a.isNone || a.negative) return false;
    if (a.unit == Unit::percent) return CompareMagnitude(a, 100) == 0;
    return a.unit == Unit::none && CompareMagnitude(a, 1) == 0;
}

// The inside of name(...), or nothing when the text is no such call.
std::optional<std::u16string_view> Arguments(std::u16string_view text, const char* name) {
    const size_t open = text.find(u'(');
    // The search for "(" comes first, so back() is not reached with an empty text. The text must
    // end in ")", which also guarantees that the length taken below is not negative.
    if (open == std::u16string_view::npos || text.back() != u')') return std::nullopt;
    // The name must stand directly before the parenthesis; "rgb (1, 2, 3)" is refused.
    if (!EqualsIgnoringCase(text.substr(0, open), name)) return std::nullopt;
    // For "rgb(1, 2, 3)", open is 3 and the size 12, so 7 characters from position 4 are kept: "1,
    // 2, 3".
    return text.substr(open + 1, text.size() - open - 2);
}

// The components of name(...) with an opaque alpha or none, or of
// alphaName(...), the older name of the same call, which has one.
bool ReadOpaqueCall(std::u16string_view text, const char* name, const char* alphaName, ComponentList& list) {
    std::optional<std::u16string_view> inside = Arguments(text, name);
    const bool alphaNeeded = !inside && alphaName;
    if (alphaNeeded) inside = Arguments(text, alphaName);
    return inside && ReadList(*inside, list, true) && (!alphaNeeded || list.hasAlpha) && IsOpaque(list);
}

bool IsPlain(const Component& c) {
    return !c.isNone && c.unit == Unit::none;
}

std::optional<uint8_t> ByteOf(const Component& c) {
    if (!IsPlain(c) || c.hasPoint || !InRange(c, 255)) return std::nullopt;
    return static_cast<uint8_t>(c.magnitude);
}

std::optional<Rgb> ReadByteList(std::u16string_view text) {
    Component c[3];
    if (!ReadThree(text, c)) return std::nullopt;
    const auto r = ByteOf(c[0]), g = ByteOf(c[1]), b = ByteOf(c[2]);
    if (!r || !g || !b) return std::nullopt;
    return Rgb{*r, *g, *b};
}

// A list of three numbers 0..1 of which at least one has a decimal point.
std::optional<Rgb> ReadUnitList(std::u16string_view text) {
    Component c[3];
    if (!ReadThree(text, c) || !(c[0].hasPoint || c[1].hasPoint || c[2].hasPoint)) return std::nullopt;
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        if (!IsPlain(c[i]) || !InRange(c[i], 1)) return std::nullopt;
        channels[i] = static_cast<uint8_t>(RoundHalfAwayFromZero(c[i].magnitude * 255.0));
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// A channel of rgb(): a number 0..255, decimals rounded, or a percentage of
// 255; none is 0.
std::optional<uint8_t> RgbChannelOf(const Component& c) {
    if (c.isNone) return uint8_t{0};
    if (c.unit == Unit::percent) {
        if (!InRange(c, 100)) return std::nullopt;
        return static_cast<uint8_t>(RoundHalfAwayFromZero(c.magnitude * 255.0 / 100.0));
    }
    if (c.unit != Unit::none || !InRange(c, 255)) return std::nullopt;
    return static_cast<uint8_t>(RoundHalfAwayFromZero(c.magnitude));
}

std::optional<Rgb> ReadRgbFunction(std::u16string_view text) {
    ComponentList list;
    if (!ReadOpaqueCall(text, "rgb", "rgba", list)) return std::nullopt;
    const auto r = RgbChannelOf(list.c[0]), g = RgbChannelOf(list.c[1]), b = RgbChannelOf(list.c[2]);
    if (!r || !g || !b) return std::nullopt;
    return Rgb{*r, *g, *b};
}

// A hue in degrees, 0 <= h < 360: a number or an angle in deg, rad, grad or
// turn, any value taken modulo a full turn; none is 0. Nothing for a
// percentage or a value that is not finite.
std::optional<double> HueOf(const Component& c) {
    if (c.isNone) return 0.0;
    double degrees = c.Value();
    switch (c.unit) {
        case Unit::none:
        case Unit::deg:
            break;
        case Unit::rad:
            degrees = degrees * 180.0 / pi;
            break;
        case Unit::grad:
            degrees = degrees * 0.9;
            break;
        case Unit::turn:
            degrees = degrees * 360.0;
            break;
        case Unit::percent:
            return std::nullopt;
    }
    if (!std::isfinite(degrees)) return std::nullopt;
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    if (!(degrees >= 0 && degrees < 360.0)) degrees = 0;
    return degrees;
}

// A hue written as a whole number of degrees, as hsl() writes it, modulo 360.
std::optional<int> WholeHueOf(const Component& c) {
    if (c.isNone) return 0;
    if ((c.unit != Unit::none && c.unit != Unit::deg) || c.Decimals() > 0 || c.point > 9) return std::nullopt;
    const int degrees = static_cast<int>(std::fmod(c.magnitude, 360.0));
    return c.negative ? (360 - degrees) % 360 : degrees;
}

// How far above 100 % a saturation or lightness may be written and still be
// read as 100 %: the rounding error of a tool that worked it out in floating
// point, such as 100.00000000000036%.
constexpr double percentRoundingError = 1e-6;

// A percentage 0..100 of hsl(), a hair above 100 taken as 100; none is 0.
std::optional<double> HslPercentOf(const Component& c) {
    if (c.isNone) return 0.0;
    if (c.unit != Unit::percent || (c.negative && !c.IsZero())) return std::nullopt;
    if (InRange(c, 100)) return c.magnitude;
    if (c.magnitude <= 100 + percentRoundingError) return 100.0;
    return std::nullopt;
}

// A whole percentage as hsl() writes it, or nothing.
std::optional<int> WholePercentOf(const Component& c) {
    if (c.isNone) return 0;
    if (c.unit != Unit::percent || c.Decimals() > 0 || !InRange(c, 100)) return std::nullopt;
    return static_cast<int>(c.magnitude);
}

// hsl() in whole degrees and percentages, worked out in integers as the
// writer does, so that a channel exactly halfway between two bytes rounds up:
// hsl(0, 75%, 40%) is B31A1A. With l and s in percent and the hue in degrees,
// CSS Color 4's f(n) = l - a max(-1, min(k - 3, 9 - k, 1)), a = s min(l, 1 - l),
// k = (n + h / 30) mod 12, is over 300000 a whole number.
Rgb WholeHsl(int hue, int saturation, int lightness) {
    const int m = std::min(lightness, 100 - lightness);
    const auto channel = [&](int n) {
        const int k30 = (30 * n + hue) % 360;  // k in thirtieths
        const int f30 = std::max(-30, std::min(std::min(k30 - 90, 270 - k30), 30));
        const long long numerator = 255LL * (3000LL * lightness - static_cast<long long>(saturation) * m * f30);
        const long long denominator = 300000;
        return static_cast<uint8_t>((2 * numerator + denominator) / (2 * denominator));
    };
    return {channel(0), channel(8), channel(4)};
}

std::optional<Rgb> ReadHslFunction(std::u16string_view text) {
    ComponentList list;
    if (!ReadOpaqueCall(text, "hsl", "hsla", list)) return std::nullopt;
    const Component* c = list.c;
    const auto hue = HueOf(c[0]);
    const auto saturation = HslPercentOf(c[1]), lightness = HslPercentOf(c[2]);
    if (!hue || !saturation || !lightness) return std::nullopt;
    const auto wholeHue = WholeHueOf(c[0]);
    const auto wholeSaturation = WholePercentOf(c[1]), wholeLightness = WholePercentOf(c[2]);
    if (wholeHue && wholeSaturation && wholeLightness) return WholeHsl(*wholeHue, *wholeSaturation, *wholeLightness);

    const double h = *hue, s = *saturation / 100, l = *lightness / 100;
    // The CSS Color 4 conversion: f(n) = l - a max(-1, min(k - 3, 9 - k, 1)), k = (n + h / 30) mod 12.
    const double a = s * std::fmin(l, 1 - l);
    const auto channel = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        const double v = l - a * std::fmax(-1, std::fmin(std::fmin(k - 3, 9 - k), 1));
        return static_cast<uint8_t>(RoundHalfAwayFromZero(std::fmin(1.0, std::fmax(0.0, v)) * 255.0));
    };
    return Rgb{channel(0), channel(8), channel(4)};
}

// The colour of the channel bytes around `lab` (each within one of the
// rounded value) that writes `written`, the one nearest in Oklab should two do;
// where none does or nothing is written, the nearest one. Nothing when a
// channel lies outside the gamut or is not a number at all.
std::optional<Rgb> NearestWritten(const Oklab& lab, const WrittenOklch* written) {
    const double l = lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m = lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s = lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    const double linear[3] = {4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3,
                              -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3,
                              -0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3};
    int32_t centre[3];
    for (int i = 0; i < 3; ++i) {
        const double value = LinearToSrgb(linear[i]) * 255.0;
        // Written so that NaN fails it too.
        if (!(value >= -gamutTolerance && value <= 255.0 + gamutTolerance)) return std::nullopt;
        centre[i] = std::min(255, std::max(0, RoundHalfAwayFromZero(value)));
    }
    Rgb best = {};
    bool bestWrites = false;
    double bestDistance = -1;
    for (int r = std::max(0, centre[0] - 1); r <= std::min(255, centre[0] + 1); ++r) {
        for (int g = std::max(0, centre[1] - 1); g <= std::min(255, centre[1] + 1); ++g) {
            for (int b = std::max(0, centre[2] - 1); b <= std::min(255, centre[2] + 1); ++b) {
                const Rgb candidate = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                const Oklab candidateLab = OklabOf(candidate);
                const double distance = OklabDistance(candidateLab, lab);
                const bool writes = written && WrittenOf(OklchOf(candidate)) == *written;
                const bool better =
                    bestDistance < 0 || (writes && !bestWrites) || (writes == bestWrites && distance < bestDistance);
                if (better) {
                    best = candidate;
                    bestWrites = writes;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

// The chroma of a percentage: 100 % is 0.4, as CSS Color 4 has it.
constexpr double chromaOfFullPercent = 0.4;

std::optional<Rgb> ReadOklchFunction(std::u16string_view text) {
    ComponentList list;
    if (!ReadOpaqueCall(text, "oklch", nullptr, list)) return std::nullopt;
    const Component* c = list.c;
    // At most the decimals the writer writes: L in percent with two (or as a
    // number with four), C with four, the hue with two, in degrees.
    bool writerPrecision = true;
    double l = 0;
    if (c[0].isNone) {
    } else if (c[0].unit == Unit::percent) {
        if (!InRange(c[0], 100)) return std::nullopt;
        l = c[0].magnitude / 100;
        writerPrecision = writerPrecision && c[0].Decimals() <= 2;
    } else {
        if (c[0].unit != Unit::none || !InRange(c[0], 1)) return std::nullopt;
        l = c[0].magnitude;
        writerPrecision = writerPrecision && c[0].Decimals() <= 4;
    }
    double chroma = 0;
    if (!c[1].isNone) {
        if ((c[1].unit != Unit::none && c[1].unit != Unit::percent) || (c[1].negative && !c[1].IsZero())) {
            return std::nullopt;
        }
        chroma = c[1].unit == Unit::percent ? c[1].magnitude / 100 * chromaOfFullPercent : c[1].magnitude;
        writerPrecision = writerPrecision && c[1].unit == Unit::none && c[1].Decimals() <= 4;
    }
    // No sRGB colour has a chroma near 1; a larger one, infinite or not, lies
    // far outside and would overflow the written values.
    const auto hue = HueOf(c[2]);
    if (!hue || !(chroma <= 1.0)) return std::nullopt;
    writerPrecision = writerPrecision && (c[2].unit == Unit::none || c[2].unit == Unit::deg) && c[2].Decimals() <= 2;
    const double radians = *hue * pi / 180.0;
    // A text the writer could have written prefers the colour that writes it;
    // one with more decimals means the very colour nearest to it.
    const WrittenOklch written = WrittenOf(l, chroma, *hue);
    return NearestWritten({l, chroma * std::cos(radians), chroma * std::sin(radians)},
                          writerPrecision ? &written : nullptr);
}

}  // namespace

// Rounds to whole units of the last decimal first and then splits digits, so a carry reaches the
// integer part: 1.999 with two decimals becomes 200 units and "2.00".
std::u16string FixedDecimals(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const double scaled = value * static_cast<double>(scale);
    // The cast cuts toward zero, so the half is added away from zero on either side.
    const long long units = static_cast<long long>(scaled > 0.0 ? scaled + 0.5 : scaled - 0.5);
    std::u16string text;
    // The sign is taken after rounding: -0.001 with two decimals becomes 0 units and is written
    // "0.00", not "-0.00".
    if (units < 0) text += u'-';
    const long long magnitude = units < 0 ? -units : units;
    AppendNumber(text, magnitude / scale);
    if (decimals > 0) {
        text += u'.';
        std::u16string fraction;
        long long rest = magnitude % scale;
        // Takes digits from the right and inserts them at the front, which keeps leading zeros:
        // 500 units of four decimals give "0.0500".
        for (int i = 0; i < decimals; ++i, rest /= 10)
            fraction.insert(fraction.begin(), static_cast<char16_t>(u'0' + rest % 10));
        text += fraction;
    }
    return text;
}

double SrgbToLinear(double encoded) {
    // The sRGB curve: a straight line near black, a power function above it.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
    // Colours outside the gamut arrive here with negative light, for which the power function has
    // no real value. Mirroring the curve keeps the sign, so NearestWritten can still measure how
    // far below 0 the channel lies.
    if (linear < 0) return -LinearToSrgb(-linear);
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

Oklab OklabOf(Rgb colour) {
    const LinearTable& linear = Linear();
    const double r = linear.values[colour.r], g = linear.values[colour.g], b = linear.values[colour.b];
    // The first matrix turns linear light into three cone-like responses, whose cube roots the
    // second matrix combines into lightness and two colour axes. Each row of the first sums to 1,
    // so white gives three ones and ends at about (1, 0, 0).
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

Oklch OklchOf(Rgb colour) {
    const Oklab lab = OklabOf(colour);
    // Greys keep a tiny chroma from rounding in the matrices, and with it an arbitrary hue.
    // WrittenOf clears both, but a caller using these values directly has to expect them.
    return {lab.l, std::sqrt(lab.a * lab.a + lab.b * lab.b), DegreesOf(lab.b, lab.a)};
}

std::u16string ColourInNotation(Rgb colour, Notation notation) {
    std::u16string text;
    switch (notation) {
        case Notation::hashHex:
            text += u'#';
            // The two hex forms differ only in the leading #, so the digits are written by the
            // shared case below.
            [[fallthrough]];
        case Notation::bareHex:
            AppendHexByte(text, colour.r);
            AppendHexByte(text, colour.g);
            AppendHexByte(text, colour.b);
            return text;
        case Notation::cssRgb:
            return u"rgb(" + ColourInNotation(colour, Notation::byteList) + u")";
        case Notation::byteList:
            AppendNumber(text, colour.r);
            text += u", ";
            AppendNumber(text, colour.g);
            text += u", ";
            AppendNumber(text, colour.b);
            return text;
        case Notation::cssHsl:
            return HslText(colour);
        case Notation::cssOklch:
            return OklchText(colour);
        case Notation::unitList:
            AppendUnitChannel(text, colour.r);
            text += u", ";
            AppendUnitChannel(text, colour.g);
            text += u", ";
            AppendUnitChannel(text, colour.b);
            return text;
        case Notation::colorRef:
            // Blue comes first and red last, the order in which ReadColorRef takes the bytes
            // apart.
            text = u"0x00";
            AppendHexByte(text, colour.b);
            AppendHexByte(text, colour.g);
            AppendHexByte(text, colour.r);
            return text;
    }
    return text;
}

// Blanks around the whole text are tolerated only by the two list readers; "#FA0A5A" with a blank
// before it is not read.
std::optional<Rgb> ReadColourNotation(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    // The first reader to accept the text wins. ReadByteList refuses any decimal point and
    // ReadUnitList demands one, so "1, 1, 1" is nearly black while "1.0, 1, 1" is white.
    for (auto reader :
         {ReadHex, ReadColorRef, ReadRgbFunction, ReadHslFunction, ReadOklchFunction, ReadByteList, ReadUnitList}) {
        if (const std::optional<Rgb> colour = reader(text)) return colour;
    }
    return std::nullopt;
}

double RelativeLuminance(Rgb colour) {
    // WCAG 2.x linearises with the threshold 0.03928, which for 8-bit channels
    // gives the very values of the sRGB standard's 0.04045: no byte lies
    // between the two.
    const LinearTable& linear = Linear();
    return 0.2126 * linear.values[colour.r] + 0.7152 * linear.values[colour.g] + 0.0722 * linear.values[colour.b];
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the ratio
    // is at least 1. Black against white gives 1.05 / 0.05 = 21.
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

ContrastVerdicts VerdictsFor(double ratio) {
    // The limits are inclusive and the ratio is compared unrounded: 4.499 misses the 4.5 limit,
    // and ContrastRatioText shows it as 4.49, not 4.50. The results fill ContrastVerdicts in the
    // order of its members.
    return {ratio >= 4.5, ratio >= 7.0, ratio >= 3.0};
}

std::u16string ContrastRatioText(double ratio) {
    // The largest hundredths not above the ratio, compared with it as the
    // verdicts compare their thresholds: the text shows 4.50 exactly when the
    // ratio reaches 4.5, whichever way floating point rounds ratio * 100.
    long long hundredths = static_cast<long long>(std::floor(ratio * 100.0));
    // The product ratio * 100 may land just under or over a whole number, leaving the floor one
    // off. Dividing back and comparing with the ratio itself moves it by one step where needed.
    if (static_cast<double>(hundredths + 1) / 100.0 <= ratio) {
        ++hundredths;
    } else if (static_cast<double>(hundredths) / 100.0 > ratio) {
        --hundredths;
    }
    std::u16string text;
    AppendNumber(text, hundredths / 100);
    text += u'.';
    text += static_cast<char16_t>(u'0' + hundredths % 100 / 10);
    text += static_cast<char16_t>(u'0' + hundredths % 10);
    return text;
}

// clang-format off
extern const CssNamedColour cssNamedColours[] = {
    {"aliceblue", {0xF0, 0xF8, 0xFF}},
    {"antiquewhite", {0xFA, 0xEB, 0xD7}},
    {"aqua", {0x00, 0xFF, 0xFF}},
    {"aquamarine", {0x7F, 0xFF, 0xD4}},
    {"azure", {0xF0, 0xFF, 0xFF}},
    {"beige", {0xF5, 0xF5, 0xDC}},
    {"bisque", {0xFF, 0xE4, 0xC4}},
    {"black", {0x00, 0x00, 0x00}},
    {"blanchedalmond", {0xFF, 0xEB, 0xCD}},
    {"blue", {0x00, 0x00, 0xFF}},
    {"blueviolet", {0x8A, 0x2B, 0xE2}},
    {"brown", {0xA5, 0x2A, 0x2A}},
    {"burlywood", {0xDE, 0xB8, 0x87}},
    {"cadetblue", {0x5F, 0x9E, 0xA0}},
    {"chartreuse", {0x7F, 0xFF, 0x00}},
    {"chocolate", {0xD2, 0x69, 0x1E}},
    {"coral", {0xFF, 0x7F, 0x50}},
    {"cornflowerblue", {0x64, 0x95, 0xED}},
    {"cornsilk", {0xFF, 0xF8, 0xDC}},
    {"crimson", {0xDC, 0x14, 0x3C}},
    {"cyan", {0x00, 0xFF, 0xFF}},
    {"darkblue", {0x00, 0x00, 0x8B}},
    {"darkcyan", {0x00, 0x8B, 0x8B}},
    {"darkgoldenrod", {0xB8, 0x86, 0x0B}},
    {"darkgray", {0xA9, 0xA9, 0xA9}},
    {"darkgreen", {0x00, 0x64, 0x00}},
    {"darkgrey", {0xA9, 0xA9, 0xA9}},
    {"darkkhaki", {0xBD, 0xB7, 0x6B}},
    {"darkmagenta", {0x8B, 0x00, 0x8B}},
    {"darkolivegreen", {0x55, 0x6B, 0x2F}},
    {"darkorange", {0xFF, 0x8C, 0x00}},
    {"darkorchid", {0x99, 0x32, 0xCC}},
    {"darkred", {0x8B, 0x00, 0x00}},
    {"darksalmon", {0xE9, 0x96, 0x7A}},
    {"darkseagreen", {0x8F, 0xBC, 0x8F}},
    {"darkslateblue", {0x48, 0x3D, 0x8B}},
    {"darkslategray", {0x2F, 0x4F, 0x4F}},
    {"darkslategrey", {0x2F, 0x4F, 0x4F}},
    {"darkturquoise", {0x00, 0xCE, 0xD1}},
    {"darkviolet", {0x94, 0x00, 0xD3}},
    {"deeppink", {0xFF, 0x14, 0x93}},
    {"deepskyblue", {0x00, 0xBF, 0xFF}},
    {"dimgray", {0x69, 0x69, 0x69}},
    {"dimgrey", {0x69, 0x69, 0x69}},
    {"dodgerblue", {0x1E, 0x90, 0xFF}},
    {"firebrick", {0xB2, 0x22, 0x22}},
    {"floralwhite", {0xFF, 0xFA, 0xF0}},
    {"forestgreen", {0x22, 0x8B, 0x22}},
    {"fuchsia", {0xFF, 0x00, 0xFF}},
    {"gainsboro", {0xDC, 0xDC, 0xDC}},
    {"ghostwhite", {0xF8, 0xF8, 0xFF}},
    {"gold", {0xFF, 0xD7, 0x00}},
    {"goldenrod", {0xDA, 0xA5, 0x20}},
    {"gray", {0x80, 0x80, 0x80}},
    {"green", {0x00, 0x80, 0x00}},
    {"greenyellow", {0xAD, 0xFF, 0x2F}},
    {"grey", {0x80, 0x80, 0x80}},
    {"honeydew", {0xF0, 0xFF, 0xF0}},
    {"hotpink", {0xFF, 0x69, 0xB4}},
    {"indianred", {0xCD, 0x5C, 0x5C}},
    {"indigo", {0x4B, 0x00, 0x82}},
    {"ivory", {0xFF, 0xFF, 0xF0}},
    {"khaki", {0xF0, 0xE6, 0x8C}},
    {"lavender", {0xE6, 0xE6, 0xFA}},
    {"lavenderblush", {0xFF, 0xF0, 0xF5}},
    {"lawngreen", {0x7C, 0xFC, 0x00}},
    {"lemonchiffon", {0xFF, 0xFA, 0xCD}},
    {"lightblue", {0xAD, 0xD8, 0xE6}},
    {"lightcoral", {0xF0, 0x80, 0x80}},
    {"lightcyan", {0xE0, 0xFF, 0xFF}},
    {"lightgoldenrodyellow", {0xFA, 0xFA, 0xD2}},
    {"lightgray", {0xD3, 0xD3, 0xD3}},
    {"lightgreen", {0x90, 0xEE, 0x90}},
    {"lightgrey", {0xD3, 0xD3, 0xD3}},
    {"lightpink", {0xFF, 0xB6, 0xC1}},
    {"lightsalmon", {0xFF, 0xA0, 0x7A}},
    {"lightseagreen", {0x20, 0xB2, 0xAA}},
    {"lightskyblue", {0x87, 0xCE, 0xFA}},
    {"lightslategray", {0x77, 0x88, 0x99}},
    {"lightslategrey", {0x77, 0x88, 0x99}},
    {"lightsteelblue", {0xB0, 0xC4, 0xDE}},
    {"lightyellow", {0xFF, 0xFF, 0xE0}},
    {"lime", {0x00, 0xFF, 0x00}},
    {"limegreen", {0x32, 0xCD, 0x32}},
    {"linen", {0xFA, 0xF0, 0xE6}},
    {"magenta", {0xFF, 0x00, 0xFF}},
    {"maroon", {0x80, 0x00, 0x00}},
    {"mediumaquamarine", {0x66, 0xCD, 0xAA}},
    {"mediumblue", {0x00, 0x00, 0xCD}},
    {"mediumorchid", {0xBA, 0x55, 0xD3}},
    {"mediumpurple", {0x93, 0x70, 0xDB}},
    {"mediumseagreen", {0x3C, 0xB3, 0x71}},
    {"mediumslateblue", {0x7B, 0x68, 0xEE}},
    {"mediumspringgreen", {0x00, 0xFA, 0x9A}},
    {"mediumturquoise", {0x48, 0xD1, 0xCC}},
    {"mediumvioletred", {0xC7, 0x15, 0x85}},
    {"midnightblue", {0x19, 0x19, 0x70}},
    {"mintcream", {0xF5, 0xFF, 0xFA}},
    {"mistyrose", {0xFF, 0xE4, 0xE1}},
    {"moccasin", {0xFF, 0xE4, 0xB5}},
    {"navajowhite", {0xFF, 0xDE, 0xAD}},
    {"navy", {0x00, 0x00, 0x80}},
    {"oldlace", {0xFD, 0xF5, 0xE6}},
    {"olive", {0x80, 0x80, 0x00}},
    {"olivedrab", {0x6B, 0x8E, 0x23}},
    {"orange", {0xFF, 0xA5, 0x00}},
    {"orangered", {0xFF, 0x45, 0x00}},
    {"orchid", {0xDA, 0x70, 0xD6}},
    {"palegoldenrod", {0xEE, 0xE8, 0xAA}},
    {"palegreen", {0x98, 0xFB, 0x98}},
    {"paleturquoise", {0xAF, 0xEE, 0xEE}},
    {"palevioletred", {0xDB, 0x70, 0x93}},
    {"papayawhip", {0xFF, 0xEF, 0xD5}},
    {"peachpuff", {0xFF, 0xDA, 0xB9}},
    {"peru", {0xCD, 0x85, 0x3F}},
    {"pink", {0xFF, 0xC0, 0xCB}},
    {"plum", {0xDD, 0xA0, 0xDD}},
    {"powderblue", {0xB0, 0xE0, 0xE6}},
    {"purple", {0x80, 0x00, 0x80}},
    {"rebeccapurple", {0x66, 0x33, 0x99}},
    {"red", {0xFF, 0x00, 0x00}},
    {"rosybrown", {0xBC, 0x8F, 0x8F}},
    {"royalblue", {0x41, 0x69, 0xE1}},
    {"saddlebrown", {0x8B, 0x45, 0x13}},
    {"salmon", {0xFA, 0x80, 0x72}},
    {"sandybrown", {0xF4, 0xA4, 0x60}},
    {"seagreen", {0x2E, 0x8B, 0x57}},
    {"seashell", {0xFF, 0xF5, 0xEE}},
    {"sienna", {0xA0, 0x52, 0x2D}},
    {"silver", {0xC0, 0xC0, 0xC0}},
    {"skyblue", {0x87, 0xCE, 0xEB}},
    {"slateblue", {0x6A, 0x5A, 0xCD}},
    {"slategray", {0x70, 0x80, 0x90}},
    {"slategrey", {0x70, 0x80, 0x90}},
    {"snow", {0xFF, 0xFA, 0xFA}},
    {"springgreen", {0x00, 0xFF, 0x7F}},
    {"steelblue", {0x46, 0x82, 0xB4}},
    {"tan", {0xD2, 0xB4, 0x8C}},
    {"teal", {0x00, 0x80, 0x80}},
    {"thistle", {0xD8, 0xBF, 0xD8}},
    {"tomato", {0xFF, 0x63, 0x47}},
    {"turquoise", {0x40, 0xE0, 0xD0}},
    {"violet", {0xEE, 0x82, 0xEE}},
    {"wheat", {0xF5, 0xDE, 0xB3}},
    {"white", {0xFF, 0xFF, 0xFF}},
    {"whitesmoke", {0xF5, 0xF5, 0xF5}},
    {"yellow", {0xFF, 0xFF, 0x00}},
    {"yellowgreen", {0x9A, 0xCD, 0x32}},
};
// clang-format on
extern const size_t cssNamedColourCount = sizeof cssNamedColours / sizeof cssNamedColours[0];

// Compares the colour with each table entry in Oklab. The result points into the constant table,
// so it stays valid and is not to be freed; its distance is 0 for an exact match.
NearestName NearestCssName(Rgb colour) {
    const Oklab lab = OklabOf(colour);
    NearestName nearest = {nullptr, 0};
    for (size_t i = 0; i < cssNamedColourCount; ++i) {
        const double distance = OklabDistance(lab, OklabOf(cssNamedColours[i].colour));
        // Only a strictly smaller distance replaces the current name, so of equal colours the
        // earlier entry wins: "aqua" over "cyan", "fuchsia" over "magenta", "gray" over "grey".
        // Reordering the table would change these answers.
        if (!nearest.named || distance < nearest.distance) nearest = {&cssNamedColours[i], distance};
    }
    return nearest;
}
