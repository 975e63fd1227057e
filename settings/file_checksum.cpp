/*
 * Checksums file text bit by bit and tests a name's number against the text's value at each
 * attempt.
 */
#include "settings/file_checksum.h"

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0 - 1 wraps to all ones, so the polynomial applies only when the low bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool IsAsideText(uint32_t value, std::string_view bytes, unsigned attempts) {
    for (unsigned attempt = 0; attempt < attempts; ++attempt)
        if (AsideNameValue(bytes, attempt) == value) return true;
    return false;
}
