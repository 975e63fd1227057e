/*
 * Turns the texts of accessible readings into what tests compare: a leading hex colour into a
 * COLORREF, and wide text into UTF-8.
 */
#include "support/accessible.h"

#include <cwchar>

COLORREF ColourOfValue(const std::wstring& text) {
    if (text.size() < 7 || text[0] != L'#') return CLR_INVALID;
    const std::wstring digits = text.substr(1, 6);
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(digits.c_str(), &end, 16);
    if (end != digits.c_str() + 6) return CLR_INVALID;
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string Narrow(const std::wstring& text) {
    // The length of -1 counts the terminating null, so the result is one shorter: "abc" measures 4
    // and gives 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &result[0], size, nullptr, nullptr);
    return result;
}
