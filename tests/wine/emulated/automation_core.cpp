/*
 * Stands between the program and uiautomationcore.dll: a lookup registered at start-up answers the
 * program's GetProcAddress with wrappers that note calls in one shared list and, apart from the
 * notification, pass them on to the system's function. Tests choose through EmulateAutomationCore
 * what the lookup offers, then read the list and take the last provider handed out. The wrappers
 * share that provider's window too, so a disconnect can ask the same window for a provider again.
 */
#include "emulated/automation_core.h"

#include <cstring>

#include "emulated/window_dpi.h"

namespace {

AutomationCore core = AutomationCore::WithNotification;
std::vector<AutomationCall> calls;
IRawElementProviderSimple* handed = nullptr;
// Stays set after TakeHandedProvider, so a later disconnect still knows which window to ask.
HWND handedFor = nullptr;
bool disconnecting = false;
bool handedNow = false;

using ReturnRawElementProviderFunction = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
using RaiseAutomationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int);
using RaisePropertyChangedFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, VARIANT, VARIANT);
using DisconnectProviderFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*);

}  // namespace

extern decltype(&GetProcAddress) realGetProcAddress asm("___real__imp__GetProcAddress@8");

namespace {

template <class Function>
Function Real(const char* name) {
    // Asks the system's own GetProcAddress: the wrapped one would give the test's function back,
    // which would then call itself without end.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(realGetProcAddress(GetModuleHandleW(L"uiautomationcore.dll"), name)));
}

AutomationCall Call(AutomationCall::Kind kind, IRawElementProviderSimple* provider, int id = 0) {
    return {kind, provider, id, L"", 0, 0, false, false};
}

LRESULT WINAPI ReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                        IRawElementProviderSimple* provider) {
    if (provider) {
        // One reference is held at a time, so the former provider is released as the next comes
        // in; TakeHandedProvider passes the reference on.
        if (handed) handed->Release();
        handed = provider;
        handed->AddRef();
        handedFor = window;
        handedNow = true;
        calls.push_back(Call(AutomationCall::Handed, provider));
    }
    const auto real = Real<ReturnRawElementProviderFunction>("UiaReturnRawElementProvider");
    const LRESULT result = real ? real(window, wParam, lParam, provider) : 0;
    // Whatever the system makes of it, the canvas answered.
    return provider && result == 0 ? 1 : result;
}

HRESULT WINAPI RaiseAutomationEvent(IRawElementProviderSimple* provider, int event) {
    AutomationCall call = Call(AutomationCall::Event, provider, event);
    IRawElementProviderFragment* fragment = nullptr;
    if (SUCCEEDED(
            provider->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment)))) {
        IRawElementProviderFragmentRoot* root = nullptr;
        if (SUCCEEDED(fragment->get_FragmentRoot(&root)) && root) {
            // The root holds the focus itself when its GetFocus gives no element.
            IRawElementProviderFragment* focus = nullptr;
            IRawElementProviderFragment* rootFragment = nullptr;
            root->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&rootFragment));
            if (SUCCEEDED(root->GetFocus(&focus))) {
                // With no focused element the root stands for itself: an event for the root then
                // compares equal, one for a child does not. A provider without a fragment or a
                // root leaves this false.
                call.focusSetBefore = focus ? focus == fragment : rootFragment == fragment;
            }
            if (focus) focus->Release();
            if (rootFragment) rootFragment->Release();
            root->Release();
        }
        fragment->Release();
    }
    // Noted before the system is called, so calls that this sets off come later in the list.
    calls.push_back(call);
    const auto real = Real<RaiseAutomationEventFunction>("UiaRaiseAutomationEvent");
    return real ? real(provider, event) : S_OK;
}

HRESULT WINAPI RaisePropertyChanged(IRawElementProviderSimple* provider, int property, VARIANT before, VARIANT now) {
    AutomationCall call = Call(AutomationCall::PropertyChanged, provider, property);
    if (now.vt == VT_BSTR && now.bstrVal) call.text = now.bstrVal;
    calls.push_back(call);
    const auto real = Real<RaisePropertyChangedFunction>("UiaRaiseAutomationPropertyChangedEvent");
    return real ? real(provider, property, before, now) : S_OK;
}

HRESULT WINAPI RaiseNotification(IRawElementProviderSimple* provider, int kind, int processing, BSTR text, BSTR) {
    AutomationCall call = Call(AutomationCall::Notification, provider);
    call.text = text ? text : L"";
    call.notificationKind = kind;
    call.processing = processing;
    calls.push_back(call);
    return S_OK;
}

HRESULT WINAPI DisconnectProvider(IRawElementProviderSimple* provider) {
    AutomationCall call = Call(AutomationCall::Disconnect, provider);
    // Answering the message below may bring another disconnect; the flag keeps that one from
    // sending again, so the exchange ends.
    if (!disconnecting && handedFor) {
        disconnecting = true;
        // Cleared first, so only a provider handed out while SendMessageW runs counts.
        handedNow = false;
        SendMessageW(handedFor, WM_GETOBJECT, 0, static_cast<LPARAM>(-25));
        call.handedWhileDisconnecting = handedNow;
        disconnecting = false;
    }
    // Added after the message, so a Handed entry it caused stands before this Disconnect entry.
    calls.push_back(call);
    const auto real = Real<DisconnectProviderFunction>("UiaDisconnectProvider");
    return real ? real(provider) : S_OK;
}

FARPROC As(const void* function) {
    return reinterpret_cast<FARPROC>(const_cast<void*>(function));
}

bool Lookup(HMODULE module, const char* name, FARPROC* function) {
    // A DLL not yet loaded gives null from GetModuleHandleW, which a null module would match
    // without the first test.
    if (!module || module != GetModuleHandleW(L"uiautomationcore.dll")) return false;
    if (core == AutomationCore::Missing) {
        *function = nullptr;
        return true;
    }
    struct Emulated {
        const char* name;
        const void* function;
    };
    // A null function is still an answer: outside WithNotification the program finds no
    // UiaRaiseNotificationEvent, whatever the system has.
    const Emulated emulated[] = {
        {"UiaReturnRawElementProvider", reinterpret_cast<const void*>(ReturnRawElementProvider)},
        {"UiaRaiseAutomationEvent", reinterpret_cast<const void*>(RaiseAutomationEvent)},
        {"UiaRaiseAutomationPropertyChangedEvent", reinterpret_cast<const void*>(RaisePropertyChanged)},
        {"UiaDisconnectProvider", reinterpret_cast<const void*>(DisconnectProvider)},
        {"UiaRaiseNotificationEvent",
         core == AutomationCore::WithNotification ? reinterpret_cast<const void*>(RaiseNotification) : nullptr},
    };
    for (const Emulated& e : emulated) {
        if (std::strcmp(name, e.name) == 0) {
            *function = As(e.function);
            return true;
        }
    }
    return false;
}

struct Installed {
    // Runs before main; the pointer it sets starts as a constant null, so no later initialiser can
    // undo it.
    Installed() { EmulateFunctions(Lookup); }
} installed;

}  // namespace

void EmulateAutomationCore(AutomationCore emulated) {
    core = emulated;
}

std::vector<AutomationCall>& AutomationCalls() {
    return calls;
}

IRawElementProviderSimple* TakeHandedProvider() {
    IRawElementProviderSimple* provider = handed;
    handed = nullptr;
    return provider;
}
