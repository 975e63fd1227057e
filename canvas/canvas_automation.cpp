/*
 * Serves the canvas and its keyboard dot to UI Automation clients as two provider objects, a root
 * and its one child. StartCanvasAutomation comes first: it looks up the system functions and
 * begins a new life. The providers are made when the root object is first asked for, and
 * StopCanvasAutomation disconnects and releases them. They store no texts or places but read the
 * viewer and the dot at each call, and report themselves gone once their life is over. Moves of
 * the dot, new frames and slot changes become events, for which the shared record keeps the values
 * last told.
 */
#include "canvas/canvas_automation.h"

#include <string>

#include "canvas/automation_patterns.h"
#include "canvas/canvas_keyboard.h"
#include "canvas/canvas_keys.h"
#include "common/accessible_texts.h"
#include "common/slot_announcement.h"
#include "common/system_function.h"
#include "common/system_library.h"
#include "common/viewer_state.h"

namespace {

// The functions of uiautomationcore and oleaut32 the providers use, each
// null where the system lacks it.
struct AutomationFunctions {
    using ReturnRawElementProviderFunction = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
    using HostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using DisconnectProviderFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*);
    using RaiseAutomationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
    using RaisePropertyChangedFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT);
    using RaiseNotificationFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
    using SysFreeStringFunction = void(WINAPI*)(BSTR);
    using SafeArrayCreateVectorFunction = SAFEARRAY*(WINAPI*)(VARTYPE, LONG, ULONG);
    using SafeArrayPutElementFunction = HRESULT(WINAPI*)(SAFEARRAY*, LONG*, void*);
    // Ready covers this function and the two string functions; the others are tested where they
    // are used.
    ReturnRawElementProviderFunction returnRawElementProvider = nullptr;
    HostProviderFromHwndFunction hostProviderFromHwnd = nullptr;
    DisconnectProviderFunction disconnectProvider = nullptr;
    RaiseAutomationEventFunction raiseAutomationEvent = nullptr;
    RaisePropertyChangedFunction raisePropertyChanged = nullptr;
    RaiseNotificationFunction raiseNotification = nullptr;
    SysAllocStringFunction sysAllocString = nullptr;
    SysFreeStringFunction sysFreeString = nullptr;
    SafeArrayCreateVectorFunction safeArrayCreateVector = nullptr;
    SafeArrayPutElementFunction safeArrayPutElement = nullptr;
    // What a provider cannot do without.
    bool Ready() const { return returnRawElementProvider && sysAllocString && sysFreeString; }
};

// The libraries are loaded once and kept: a client may hold a provider of
// ours for as long as the process lives. The functions are looked up anew
// for each canvas, before any provider of it exists.
AutomationFunctions functions;

// The static handles are filled by the first call and reused by later ones, while the function
// pointers are fetched at each call. They are gathered in a local and assigned together at the
// end.
void LookUpFunctions() {
    static const HMODULE core = LoadFromSystemFolder(L"uiautomationcore.dll");
    static const HMODULE oleaut = LoadFromSystemFolder(L"oleaut32.dll");
    using F = AutomationFunctions;
    F f;
    f.returnRawElementProvider = FunctionOf<F::ReturnRawElementProviderFunction>(core, "UiaReturnRawElementProvider");
    f.hostProviderFromHwnd = FunctionOf<F::HostProviderFromHwndFunction>(core, "UiaHostProviderFromHwnd");
    f.disconnectProvider = FunctionOf<F::DisconnectProviderFunction>(core, "UiaDisconnectProvider");
    f.raiseAutomationEvent = FunctionOf<F::RaiseAutomationEventFunction>(core, "UiaRaiseAutomationEvent");
    f.raisePropertyChanged =
        FunctionOf<F::RaisePropertyChangedFunction>(core, "UiaRaiseAutomationPropertyChangedEvent");
    f.raiseNotification = FunctionOf<F::RaiseNotificationFunction>(core, "UiaRaiseNotificationEvent");
    f.sysAllocString = FunctionOf<F::SysAllocStringFunction>(oleaut, "SysAllocString");
    f.sysFreeString = FunctionOf<F::SysFreeStringFunction>(oleaut, "SysFreeString");
    f.safeArrayCreateVector = FunctionOf<F::SafeArrayCreateVectorFunction>(oleaut, "SafeArrayCreateVector");
    f.safeArrayPutElement = FunctionOf<F::SafeArrayPutElementFunction>(oleaut, "SafeArrayPutElement");
    functions = f;
}

const AutomationFunctions& Functions() {
    return functions;
}

class RootProvider;
class DotProvider;

// The canvas the providers serve. It lives as long as the process, so that a
// provider still held after the canvas is gone reads only this record; each
// provider belongs to one canvas's life (`life`) and answers nothing once it ended.
struct CanvasAutomation {
    // Null before the first start and again after the stop.
    HWND canvas = nullptr;
    // Raised at the start and at the stop: the first canvas has life 1, its end makes it 2, and
    // the next canvas has 3. A provider stamped 1 therefore does not come alive again with a later
    // canvas.
    unsigned life = 0;
    // Set before the providers are disconnected, so that a call arriving meanwhile already finds
    // them gone; the next start clears it.
    bool destroying = false;
    // Made together and dropped together with `dot`, so a test of `root` answers for both.
    RootProvider* root = nullptr;  // our references, while the canvas lives
    DotProvider* dot = nullptr;
    // Kept to give the old value in the next change event; a start empties both.
    std::wstring dotValue;  // the values last told of
    std::wstring rootValue;
    bool rotating = false;  // rotate mode at the last frame
};

CanvasAutomation automation;

// The one test behind each provider's answers. The number alone would not do: during the stop it
// is still the old one while `destroying` is already set.
bool LifeGoesOn(unsigned life) {
    return automation.canvas && !automation.destroying && automation.life == life;
}

// The string belongs to whoever receives the variant and must be freed there. A failed allocation
// gives an empty variant instead of a VT_BSTR with a null string. Used only once providers exist,
// for which Ready has required sysAllocString.
VARIANT TextVariant(const std::wstring& text) {
    VARIANT v = {};
    v.vt = VT_BSTR;
    v.bstrVal = Functions().sysAllocString(text.c_str());
    if (!v.bstrVal) v.vt = VT_EMPTY;
    return v;
}

// The caller of the interface method frees the string. A failed allocation is reported as such,
// not as a missing value.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = Functions().sysAllocString(text.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// VARIANT_TRUE is -1, not 1, so a plain bool must not be stored in boolVal.
void SetBool(VARIANT* v, bool value) {
    v->vt = VT_BOOL;
    v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetInt(VARIANT* v, int value) {
    v->vt = VT_I4;
    v->lVal = value;
}

// Inside RootProvider the name GetFocus means its own interface method, which hides the Windows
// function; the providers ask through this helper.
bool CanvasHasFocus() {
    return GetFocus() == automation.canvas;
}

// The canvas's client area on the screen, in physical pixels: the program is
// aware of each monitor's scale, so its window coordinates are the screen's.
RECT CanvasOnScreen() {
    // A client rectangle starts at (0, 0), so moving it by the screen position of that corner
    // gives the screen rectangle.
    RECT r = {};
    GetClientRect(automation.canvas, &r);
    POINT origin = {0, 0};
    ClientToScreen(automation.canvas, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// The square around the keyboard dot's rings, on the screen; false with no dot.
bool DotOnScreen(RECT* r) {
    // The right and bottom edges are exclusive, hence the + 1. With the canvas at (200, 300), the
    // dot at (100, 50) and a radius of 6, the square runs from (294, 344) to (307, 357), 13 = 2 ×
    // 6 + 1 pixels a side. Where there is no dot, `r` is left as it was.
    PixelPoint at = {};
    if (!KeyboardDotPlace(&at)) return false;
    const int radius = KeyboardCueRadius();
    POINT origin = {0, 0};
    ClientToScreen(automation.canvas, &origin);
    *r = {origin.x + at.x - radius, origin.y + at.y - radius, origin.x + at.x + radius + 1,
          origin.y + at.y + radius + 1};
    return true;
}

// UiaRect holds a width and a height where RECT holds the far edges: left 294 and right 307 become
// left 294 and width 13.
UiaRect ToUiaRect(const RECT& r) {
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.right - r.left),
            static_cast<double>(r.bottom - r.top)};
}

// Serves as the dot's name, as its value and as the value in its change events, so the three
// agree.
std::wstring DotText() {
    return ColourWithNearestName(KeyboardDotColour());
}

// Outside the pick modes the dot's colour is not asked for; a default colour fills the parameter.
std::wstring RootValue() {
    return CanvasAccessibleValue(viewer.interactionMode,
                                 IsPickMode(viewer.interactionMode) ? KeyboardDotColour() : Rgb{}, viewer.language);
}

bool DotShown() {
    PixelPoint at = {};
    return KeyboardDotPlace(&at);
}

// What both elements share: reference counting, the provider's options and
// the check that the canvas still lives.
class Element : public IRawElementProviderSimple, public IRawElementProviderFragment, public IValueProvider {
public:
    // Stamps the element with the life running now, so an element must be made after
    // StartCanvasAutomation has raised the number.
    Element() : life_(automation.life) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    // Virtual because Release deletes the derived provider through this class.
    virtual ~Element() = default;

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local, since no member may be read once the object has deleted
        // itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options) return E_POINTER;
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }

    // IValueProvider: read-only.
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR) override { return Alive() ? automationElementNotEnabled : Gone(); }
    // The flag is written before the test, so it is defined even when the element is gone.
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
        if (!readOnly) return E_POINTER;
        *readOnly = TRUE;
        return Alive() ? S_OK : Gone();
    }

    // Neither element contains another fragment root; a null array with S_OK says so.
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override {
        if (!roots) return E_POINTER;
        *roots = nullptr;
        return Alive() ? S_OK : Gone();
    }
    // Both elements lead to the same window, as the dot has none of its own. The `::` is needed
    // because this method hides the Windows function of the same name.
    HRESULT STDMETHODCALLTYPE SetFocus() override {
        if (!Alive()) return Gone();
        ::SetFocus(automation.canvas);
        return S_OK;
    }

protected:
    bool Alive() const { return LifeGoesOn(life_); }
    static HRESULT Gone() { return automationElementNotAvailable; }

    // QueryInterface for the interfaces every element has and the one its
    // own kind adds.
    template <class Own>
    HRESULT QueryElement(REFIID iid, void** out, Own* own) {
        if (!out) return E_POINTER;
        // The shared interfaces come first; this call has then already stored the pointer and
        // counted the reference.
        if (CommonInterface(iid, out)) return S_OK;
        // `own` arrives converted by the derived class, because Element does not have that
        // interface among its bases and could not make the cast.
        if (iid == __uuidof(Own)) {
            *out = own;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }

    // The IUnknown part of QueryInterface for the interfaces every element has.
    bool CommonInterface(REFIID iid, void** out) {
        // COM requires the same IUnknown pointer at each query. IUnknown is a base several times
        // over here, so a direct cast would be ambiguous; the way through
        // IRawElementProviderSimple is the fixed choice.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
            *out = static_cast<IRawElementProviderSimple*>(this);
        } else if (iid == __uuidof(IRawElementProviderFragment)) {
            *out = static_cast<IRawElementProviderFragment*>(this);
        } else if (iid == __uuidof(IValueProvider)) {
            *out = static_cast<IValueProvider*>(this);
        } else {
            return false;
        }
        // One reference for the pointer handed out, whichever branch chose it.
        AddRef();
        return true;
    }

private:
    unsigned life_;
    // The first reference belongs to the maker: the shared record holds it until
    // StopCanvasAutomation releases it.
    LONG references_ = 1;
};

// Declared ahead because the providers refer to each other. Both functions return a reference
// already counted for the receiver.
IRawElementProviderFragment* RootFragment();
IRawElementProviderFragment* DotFragment();

// The keyboard dot: named by its colour, its value the same text, invoked as
// Enter picks it. It exists in the pick modes while a pickable dot is shown.
class DotProvider final : public Element, public IInvokeProvider {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return QueryElement(iid, out, static_cast<IInvokeProvider*>(this));
    }
    // IUnknown comes in through Element and again through IInvokeProvider. Overriding here leads
    // both paths to the one count in Element.
    ULONG STDMETHODCALLTYPE AddRef() override { return Element::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Element::Release(); }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Present()) return Gone();
        if (pattern == UIA_ValuePatternId) {
            *out = static_cast<IValueProvider*>(this);
        } else if (pattern == UIA_InvokePatternId) {
            *out = static_cast<IInvokeProvider*>(this);
        } else {
            // A pattern the dot does not offer is no error: null with S_OK tells the client so.
            return S_OK;
        }
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (!value) return E_POINTER;
        // Empty from the start, so that a property not handled below returns as "not supported",
        // which leaves the answer to the system.
        value->vt = VT_EMPTY;
        if (!Present()) return Gone();
        switch (property) {
            case UIA_ControlTypePropertyId:
                SetInt(value, automationCustomControlType);
                break;
            case UIA_LocalizedControlTypePropertyId:
                *value = TextVariant(KeyboardDotLocalizedControlType(viewer.language));
                break;
            case UIA_NamePropertyId:
                *value = TextVariant(DotText());
                break;
            case UIA_AutomationIdPropertyId:
                *value = TextVariant(L"KeyboardDot");
                break;
            case UIA_IsKeyboardFocusablePropertyId:
            case UIA_IsEnabledPropertyId:
            case UIA_IsValuePatternAvailablePropertyId:
            case UIA_IsInvokePatternAvailablePropertyId:
                SetBool(value, true);
                break;
            // The dot has no window of its own, so it reports the focus of the canvas.
            case UIA_HasKeyboardFocusPropertyId:
                SetBool(value, CanvasHasFocus());
                break;
            default:
                break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host) return E_POINTER;
        *host = nullptr;
        // No window of its own stands behind the dot; a null host is the regular answer for such
        // an element.
        return Alive() ? S_OK : Gone();
    }

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Present()) return Gone();
        // An only child without children of its own: for each direction but the parent the answer
        // stays null.
        if (direction == NavigateDirection_Parent) *out = RootFragment();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override {
        if (!id) return E_POINTER;
        *id = nullptr;
        if (!Present()) return Gone();
        const AutomationFunctions& f = Functions();
        if (!f.safeArrayCreateVector || !f.safeArrayPutElement) return E_FAIL;
        SAFEARRAY* array = f.safeArrayCreateVector(VT_I4, 0, 2);
        if (!array) return E_OUTOFMEMORY;
        // The leading constant asks the system to put the host window's own id in front, which
        // makes the id unique; the 1 marks the dot within the canvas. Being fixed, the id stays
        // the same while the dot moves.
        int parts[2] = {automationAppendRuntimeId, 1};
        // The element is copied into the array, so handing over addresses of locals is fine.
        for (LONG i = 0; i < 2; ++i) f.safeArrayPutElement(array, &i, &parts[i]);
        *id = array;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* rect) override {
        if (!rect) return E_POINTER;
        *rect = {};
        RECT r = {};
        // Alive is tested first, so that no coordinates are taken from a canvas that is gone.
        // DotOnScreen itself fails without a dot, which makes Present unnecessary here.
        if (!Alive() || !DotOnScreen(&r)) return Gone();
        *rect = ToUiaRect(r);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override;

    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        if (!Present()) return Gone();
        return ReturnText(DotText(), value);
    }

    // IInvokeProvider: the pick of Enter.
    HRESULT STDMETHODCALLTYPE Invoke() override {
        // Without this test a client still holding the provider could pick where no dot is shown,
        // or on a canvas already gone.
        if (!Present()) return Gone();
        PickAtKeyboardDot(automation.canvas);
        return S_OK;
    }

private:
    // The life is tested before the dot, so after the canvas's end the dot is not asked for at
    // all.
    bool Present() const { return Alive() && DotShown(); }
};

// The canvas itself: a custom control named as its MSAA object is, with its
// keys as the help text and its value as the MSAA value reads.
class RootProvider final : public Element, public IRawElementProviderFragmentRoot {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return QueryElement(iid, out, static_cast<IRawElementProviderFragmentRoot*>(this));
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Element::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Element::Release(); }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return Gone();
        // The root has a value but nothing to invoke. The reference is counted inside the branch
        // because another pattern leaves the pointer null.
        if (pattern == UIA_ValuePatternId) {
            *out = static_cast<IValueProvider*>(this);
            AddRef();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (!value) return E_POINTER;
        value->vt = VT_EMPTY;
        if (!Alive()) return Gone();
        switch (property) {
            case UIA_ControlTypePropertyId:
                SetInt(value, automationCustomControlType);
                break;
            case UIA_LocalizedControlTypePropertyId:
                *value = TextVariant(CanvasLocalizedControlType(viewer.language));
                break;
            case UIA_NamePropertyId:
                *value = TextVariant(CanvasAccessibleName(viewer.language));
                break;
            case UIA_HelpTextPropertyId:
                *value = TextVariant(CanvasAccessibleDescription(viewer.language));
                break;
            case UIA_IsKeyboardFocusablePropertyId:
            case UIA_IsValuePatternAvailablePropertyId:
                SetBool(value, true);
                break;
            case UIA_HasKeyboardFocusPropertyId:
                SetBool(value, CanvasHasFocus());
                break;
            // What stays empty here can still be answered by the window's host provider.
            default:
                break;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host) return E_POINTER;
        *host = nullptr;
        if (!Alive()) return Gone();
        const auto hostFrom = Functions().hostProviderFromHwnd;
        // Where the system lacks the function, the host stays null and the call still succeeds.
        return hostFrom ? hostFrom(automation.canvas, host) : S_OK;
    }

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return Gone();
        // With one child at most, the first and the last are the same; without a shown dot the
        // canvas has no children.
        if ((direction == NavigateDirection_FirstChild || direction == NavigateDirection_LastChild) && DotShown()) {
            *out = DotFragment();
        }
        return S_OK;
    }
    // The host's window gives the root its identity.
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override {
        if (!id) return E_POINTER;
        *id = nullptr;
        return Alive() ? S_OK : Gone();
    }
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* rect) override {
        if (!rect) return E_POINTER;
        *rect = {};
        if (!Alive()) return Gone();
        *rect = ToUiaRect(CanvasOnScreen());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override {
        if (!root) return E_POINTER;
        *root = nullptr;
        if (!Alive()) return Gone();
        *root = this;
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return Gone();
        RECT dot = {};
        // Left and top belong to the square, right and bottom do not: in a square from 294 to 307,
        // x = 306 hits and 307 misses. Elsewhere the pointer stays null, which means the root
        // itself.
        if (DotOnScreen(&dot) && x >= dot.left && x < dot.right && y >= dot.top && y < dot.bottom) {
            *out = DotFragment();
        }
        return S_OK;
    }
    // The dot holds the focus while the canvas does; in rotate mode the canvas itself.
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!Alive()) return Gone();
        // Null means that no child holds the focus, which is the answer both in rotate mode and
        // without the focus.
        if (CanvasHasFocus() && DotShown()) *out = DotFragment();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        if (!Alive()) return Gone();
        return ReturnText(RootValue(), value);
    }
};

// Defined after RootProvider, because converting its pointer needs the complete class. While the
// dot is alive `automation.root` is set: the two are made together, and the stop marks the life as
// ended before dropping them.
HRESULT DotProvider::get_FragmentRoot(IRawElementProviderFragmentRoot** root) {
    if (!root) return E_POINTER;
    *root = nullptr;
    if (!Alive()) return Gone();
    *root = automation.root;
    automation.root->AddRef();
    return S_OK;
}

IRawElementProviderFragment* RootFragment() {
    automation.root->AddRef();
    return automation.root;
}

IRawElementProviderFragment* DotFragment() {
    automation.dot->AddRef();
    return automation.dot;
}

void RaiseSlotNotification(unsigned slots);

// The providers of this canvas's life, made on the first question.
bool MakeProviders() {
    if (automation.root) return true;
    // Nothing is made without the functions a provider cannot do without, and the question goes
    // unanswered.
    if (!Functions().Ready()) return false;
    // Both constructors take the number of the current life, and their first references are the
    // ones the record owns.
    automation.root = new RootProvider;
    automation.dot = new DotProvider;
    return true;
}

void RaiseValueChanged(IRawElementProviderSimple* element, const std::wstring& before, const std::wstring& now) {
    const auto raise = Functions().raisePropertyChanged;
    if (!raise) return;
    // The two strings stay ours after the event and are freed below; a variant left empty by a
    // failed allocation has nothing to free.
    VARIANT old = TextVariant(before);
    VARIANT value = TextVariant(now);
    raise(element, UIA_ValueValuePropertyId, old, value);
    if (Functions().sysFreeString) {
        if (old.vt == VT_BSTR) Functions().sysFreeString(old.bstrVal);
        if (value.vt == VT_BSTR) Functions().sysFreeString(value.bstrVal);
    }
}

}  // namespace

LRESULT AnswerCanvasAutomation(HWND canvas, WPARAM wParam, LPARAM lParam) {
    // The object id is a signed 32-bit number, but a 64-bit lParam may bring it without its sign:
    // 4294967271 becomes -25 by the cast.
    if (static_cast<LONG>(lParam) != automationRootObjectId) return 0;
    // MakeProviders stands last, so that a question from another window or during the stop creates
    // nothing.
    if (canvas != automation.canvas || automation.destroying || !MakeProviders()) return 0;
    return Functions().returnRawElementProvider(canvas, wParam, lParam,
                                                static_cast<IRawElementProviderSimple*>(automation.root));
}

void StartCanvasAutomation(HWND canvas) {
    // Must precede any provider, since the providers use the functions without looking them up
    // themselves.
    LookUpFunctions();
    SetSlotAnnouncer(RaiseSlotNotification);
    automation.canvas = canvas;
    automation.destroying = false;
    automation.dotValue.clear();
    automation.rootValue.clear();
    // Starts from the present mode, so that the first frame is not taken for a change into or out
    // of rotate mode.
    automation.rotating = viewer.interactionMode == rotateMode;
    // Ends the validity of each provider from an earlier canvas before new ones can be made.
    ++automation.life;
}

void StopCanvasAutomation(HWND canvas) {
    if (canvas != automation.canvas) return;
    // Comes before the disconnecting, during which clients' calls may still arrive; from here on
    // the providers answer that they are gone.
    automation.destroying = true;
    SetSlotAnnouncer(nullptr);
    // Null when no client ever asked, and then there is nothing to disconnect. When it is set,
    // Ready has held, so returnRawElementProvider is used below without a test.
    if (automation.root) {
        const AutomationFunctions& f = Functions();
        if (f.disconnectProvider) {
            f.disconnectProvider(static_cast<IRawElementProviderSimple*>(automation.dot));
            f.disconnectProvider(static_cast<IRawElementProviderSimple*>(automation.root));
        }
        // Tells the system the window no longer serves any provider.
        f.returnRawElementProvider(canvas, 0, 0, nullptr);
        // Gives up our references only. A provider that a client still holds lives on until its
        // last release and answers from its outdated life number.
        static_cast<IRawElementProviderSimple*>(automation.dot)->Release();
        static_cast<IRawElementProviderSimple*>(automation.root)->Release();
        automation.dot = nullptr;
        automation.root = nullptr;
    }
    automation.canvas = nullptr;
    ++automation.life;
}

void OnKeyboardDotMoved() {
    // Events only for providers a client has asked for: before that nobody listens.
    if (!automation.root || automation.destroying) return;
    const std::wstring value = DotText();
    auto* dot = static_cast<IRawElementProviderSimple*>(automation.dot);
    // For a client each move of the dot is a move of the focus, but only while the canvas really
    // has it.
    if (CanvasHasFocus() && Functions().raiseAutomationEvent) {
        Functions().raiseAutomationEvent(dot, automationFocusChangedEvent);
    }
    RaiseValueChanged(dot, automation.dotValue, value);
    automation.dotValue = value;
    const std::wstring rootValue = RootValue();
    RaiseValueChanged(static_cast<IRawElementProviderSimple*>(automation.root), automation.rootValue, rootValue);
    // Remembered here as well, so that OnCanvasFrameChanged does not tell the same change a second
    // time.
    automation.rootValue = rootValue;
}

void OnCanvasFrameChanged() {
    if (!automation.root || automation.destroying) return;
    auto* root = static_cast<IRawElementProviderSimple*>(automation.root);
    const std::wstring rootValue = RootValue();
    // Many frames leave the value as it was; the comparison keeps those from raising an event.
    if (rootValue != automation.rootValue) {
        RaiseValueChanged(root, automation.rootValue, rootValue);
        automation.rootValue = rootValue;
    }
    // Into rotate mode the canvas itself takes the focus from the dot, and back.
    const bool rotating = viewer.interactionMode == rotateMode;
    if (rotating != automation.rotating && CanvasHasFocus() && Functions().raiseAutomationEvent) {
        // On leaving rotate mode the focus goes to the dot if one is shown, otherwise to the
        // canvas; on entering it, to the canvas.
        const bool toDot = !rotating && DotShown();
        Functions().raiseAutomationEvent(toDot ? static_cast<IRawElementProviderSimple*>(automation.dot) : root,
                                         automationFocusChangedEvent);
    }
    // Updated even when no event went out, so that a change of mode made without the focus is not
    // announced later.
    automation.rotating = rotating;
}

namespace {

// One notification for every slot that changed, such as "色１に #FA0A5A crimson".
void RaiseSlotNotification(unsigned slots) {
    const AutomationFunctions& f = Functions();
    // Without a provider there is no element to raise the event on, and not every system has the
    // notification function.
    if (!automation.root || automation.destroying || !f.raiseNotification) return;
    std::wstring text;
    for (int slot = 0; slot < pickSlotCount; ++slot) {
        // Bit n stands for slot n: slots = 3 gives the texts of slots 0 and 1 with one separator
        // between them. Bits from pickSlotCount upwards are ignored.
        if ((slots & (1u << slot)) == 0) continue;
        if (!text.empty()) text += AnnouncementSeparator(viewer.language);
        text += SlotColourAnnouncement(slot, viewer.pickedColors[slot], viewer.language);
    }
    if (text.empty()) return;
    const BSTR display = f.sysAllocString(text.c_str());
    const BSTR activity = f.sysAllocString(L"SlotColour");
    // The event needs both strings; if either allocation failed, nothing is announced.
    if (display && activity) {
        f.raiseNotification(static_cast<IRawElementProviderSimple*>(automation.root), notificationKindActionCompleted,
                            notificationImportantMostRecent, display, activity);
    }
    // SysFreeString accepts null, so a failed allocation needs no test of its own here.
    if (f.sysFreeString) {
        f.sysFreeString(display);
        f.sysFreeString(activity);
    }
}

}  // namespace
