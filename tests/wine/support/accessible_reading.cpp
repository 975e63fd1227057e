/*
 * Asks a window for its accessible object, as a client would, and copies its name, value,
 * description, state and role into a plain structure. Each property is fetched by child id and
 * passes through a helper that turns a failed or absent answer into an empty text or 0.
 */
#include "support/accessible_reading.h"

namespace {

VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The text of a property where it was given, freed either way.
std::wstring Take(HRESULT result, BSTR text) {
    // S_FALSE also counts as success but means no text, so only S_OK is accepted.
    std::wstring value = result == S_OK && text ? text : L"";
    if (text) SysFreeString(text);
    return value;
}

long Number(HRESULT result, const VARIANT& number) {
    return SUCCEEDED(result) && number.vt == VT_I4 ? number.lVal : 0;
}

}  // namespace

AccessibleReading ReadAccessibleObject(IAccessible* object, long child) {
    AccessibleReading reading;
    reading.found = true;
    BSTR text = nullptr;
    HRESULT result = object->get_accName(Child(child), &text);
    reading.name = Take(result, text);
    // Cleared before the next call, since Take has freed the previous string and a call that left
    // the pointer alone would have it freed twice.
    text = nullptr;
    result = object->get_accValue(Child(child), &text);
    reading.value = Take(result, text);
    text = nullptr;
    result = object->get_accDescription(Child(child), &text);
    reading.description = Take(result, text);
    VARIANT number;
    VariantInit(&number);
    result = object->get_accState(Child(child), &number);
    reading.state = Number(result, number);
    VariantInit(&number);
    result = object->get_accRole(Child(child), &number);
    reading.role = Number(result, number);
    return reading;
}

AccessibleReading ReadAccessible(HWND window) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        return {};
    }
    const AccessibleReading reading = ReadAccessibleObject(object, CHILDID_SELF);
    object->Release();
    return reading;
}
