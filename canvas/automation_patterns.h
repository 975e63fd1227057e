// The UI Automation interfaces of the control patterns the canvas offers,
// which MinGW-w64's uiautomationcore.h does not declare, and the identifiers
// that its headers lack.
#pragma once

#include <windows.h>
#include <ole2.h>
// uiautomationcoreapi.h is left out: it does not compile as C++ (a parameter
// named `new`), and the functions come through GetProcAddress anyway.
#include <uiautomationclient.h>
#include <uiautomationcore.h>

MIDL_INTERFACE("c7935180-6fb3-4201-b174-7df73adbf64a")
IValueProvider : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR * value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL * readOnly) = 0;
};
__CRT_UUID_DECL(IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a)

MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)

inline constexpr LONG automationRootObjectId = -25;                                         // UiaRootObjectId
inline constexpr int automationAppendRuntimeId = 3;                                         // UiaAppendRuntimeId
inline constexpr HRESULT automationElementNotAvailable = static_cast<HRESULT>(0x80040201);  // UIA_E_ELEMENTNOTAVAILABLE
inline constexpr HRESULT automationElementNotEnabled = static_cast<HRESULT>(0x80040200);    // UIA_E_ELEMENTNOTENABLED
inline constexpr int automationCustomControlType = 50025;                                   // UIA_CustomControlTypeId
inline constexpr int automationFocusChangedEvent = 20005;  // UIA_AutomationFocusChangedEventId
inline constexpr int notificationKindActionCompleted = 2;  // NotificationKind_ActionCompleted
inline constexpr int notificationImportantMostRecent = 1;  // NotificationProcessing_ImportantMostRecent
