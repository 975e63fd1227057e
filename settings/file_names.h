// The names of the settings file and of a save's temporary files, made from
// the program's own path. Templates over the character type, so that the
// program spells them in UTF-16 and the tests and the fuzzer in any type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The temporary files of a save are named after the settings file: its own
// name, a dot, eight hexadecimal digits and ".tmp".
inline constexpr size_t temporaryNameDigits = 8;

// `settingsPath` followed by the temporary suffix that `value` spells, its
// digits in lower case.
template <typename Char>
std::basic_string<Char> TemporaryName(std::basic_string_view<Char> settingsPath, uint32_t value) {
    std::basic_string<Char> name(settingsPath);
    name.push_back(Char('.'));
    for (size_t i = temporaryNameDigits; i-- > 0;) name.push_back(Char("0123456789abcdef"[(value >> (4 * i)) & 0xF]));
    for (char c : {'.', 't', 'm', 'p'}) name.push_back(Char(c));
    return name;
}

// Whether `name`, a file name without folder, is one of the temporary names
// of the settings file named `settingsName`, exactly as TemporaryName spells
// them: that very name, a dot, eight lower-case hexadecimal digits and ".tmp".
// Names are compared exactly, whatever the file system's case rules: on a file
// system that tells cases apart, a name in other cases is another file.
// `value`, if given, receives the number the digits spell.
template <typename Char>
bool IsTemporaryNameOf(std::basic_string_view<Char> name, std::basic_string_view<Char> settingsName,
                       uint32_t* value = nullptr) {
    const size_t suffixLength = 1 + temporaryNameDigits + 4;
    if (settingsName.empty() || name.size() != settingsName.size() + suffixLength) return false;
    if (name.substr(0, settingsName.size()) != settingsName) return false;
    const std::basic_string_view<Char> suffix = name.substr(settingsName.size());
    if (suffix[0] != Char('.')) return false;
    uint32_t digits = 0;
    for (size_t i = 1; i <= temporaryNameDigits; ++i) {
        const Char c = suffix[i];
        if (c >= Char('0') && c <= Char('9'))
            digits = digits << 4 | static_cast<uint32_t>(c - Char('0'));
        else if (c >= Char('a') && c <= Char('f'))
            digits = digits << 4 | static_cast<uint32_t>(c - Char('a') + 10);
        else
            return false;
    }
    const char tmp[] = ".tmp";
    for (size_t i = 0; i < 4; ++i)
        if (suffix[1 + temporaryNameDigits + i] != Char(tmp[i])) return false;
    if (value) *value = digits;
    return true;
}

// Whether `extension` is ".ini" in any mix of upper and lower case.
template <typename Char>
bool IsIniExtension(std::basic_string_view<Char> extension) {
    const char ini[] = ".ini";
    if (extension.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        Char c = extension[i];
        if (c >= Char('A') && c <= Char('Z')) c = Char(c - Char('A') + Char('a'));
        if (c != Char(ini[i])) return false;
    }
    return true;
}

// The settings file's path: the module path with everything from the last "."
// of its file name replaced by ".ini", or with ".ini" appended when the file
// name has no "." (a "." in a folder's name does not count). Both "\\" and "/"
// end a folder's name. A program whose own extension is ".ini", in any case,
// gets ".ini" appended too, so that its settings never take its own place.
// Empty for an empty module path.
template <typename Char>
std::basic_string<Char> SettingsPathFromModulePath(std::basic_string_view<Char> modulePath) {
    if (modulePath.empty()) return {};
    const Char separators[] = {Char('\\'), Char('/'), Char(0)};
    const size_t lastSeparator = modulePath.find_last_of(separators);
    const size_t nameStart = lastSeparator == std::basic_string_view<Char>::npos ? 0 : lastSeparator + 1;
    size_t stemLength = modulePath.rfind(Char('.'));
    if (stemLength == std::basic_string_view<Char>::npos || stemLength < nameStart) stemLength = modulePath.size();
    if (IsIniExtension(modulePath.substr(stemLength))) stemLength = modulePath.size();
    std::basic_string<Char> path(modulePath.substr(0, stemLength));
    for (char c : {'.', 'i', 'n', 'i'}) path.push_back(Char(c));
    return path;
}
