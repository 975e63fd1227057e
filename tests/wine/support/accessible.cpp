/*
 * Reads a window through the accessibility interface and turns the answers into plain values a
 * test can compare. ReadAccessible collects the properties of the client object, passing each
 * string through Take, which frees it. ColourOfValue and Narrow then work on such strings, one
 * parsing a colour and the other converting to UTF-8.
 */
#include "support/accessible.h"

#include <oleacc.h>

#include <cwchar>

namespace {

// Takes ownership of the BSTR; null becomes an empty string.
std::wstring Take(BSTR text) {
    std::wstring result = text ? text : L"";
    if (text) SysFreeString(text);
    return result;
}

}  // namespace

AccessibleReading ReadAccessible(HWND window) {
    AccessibleReading reading;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        // The reading goes back with found still false and its other fields at their defaults.
        return reading;
    }
    reading.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // Asks about the object itself, not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    // Only S_OK counts: S_FALSE, a success code too, means there is no such property.
    if (object->get_accName(self, &text) == S_OK) reading.name = Take(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) reading.value = Take(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK) reading.description = Take(text);
    VARIANT result;
    VariantInit(&result);
    if (SUCCEEDED(object->get_accState(self, &result)) && result.vt == VT_I4) reading.state = result.lVal;
    VariantInit(&result);
    if (SUCCEEDED(object->get_accRole(self, &result)) && result.vt == VT_I4) reading.role = result.lVal;
    object->Release();
    return reading;
}

COLORREF ColourOfValue(const std::wstring& text) {
    if (text.size() < 7 || text[0] != L'#') return CLR_INVALID;
    const std::wstring digits = text.substr(1, 6);
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(digits.c_str(), &end, 16);
    // Parsing must use all six digits, so "#12G456" is rejected. "#0C2238" gives RGB(12, 34, 56),
    // and text after the seventh character is ignored.
    if (end != digits.c_str() + 6) return CLR_INVALID;
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string Narrow(const std::wstring& text) {
    // A length of -1 makes the size include the terminator, hence the - 1 below.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &result[0], size, nullptr, nullptr);
    return result;
}
