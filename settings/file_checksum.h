// The checksum that names an old settings file stepped aside by a save.
#pragma once

#include <cstdint>
#include <string_view>

// The CRC-32 (the polynomial of zip and PNG) of `bytes`.
uint32_t Crc32(std::string_view bytes);

// The number that the temporary name of an old file stepped aside spells at
// the given attempt: a checksum of the text it holds, so that the next start
// knows the file as the old text of a save cut short, whatever that text is.
// Mixed with a constant of its own, so that no plain name such as
// ".00000000.tmp" spells the checksum of an empty file.
inline uint32_t AsideNameValue(std::string_view oldText, unsigned attempt) {
    return Crc32(oldText) ^ 0x7A1B0C5Eu ^ (attempt * 0x9E3779B9u);
}

// Whether a file under a temporary name whose digits spell `value` holds the
// text of an old file stepped aside there (see AsideNameValue), at any of
// `attempts` attempts.
bool IsAsideText(uint32_t value, std::string_view bytes, unsigned attempts);
