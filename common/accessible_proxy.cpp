/*
 * Answers WM_GETOBJECT by wrapping the system's standard accessible object in a COM object that
 * puts the program's own texts and state bits first. AnswerClientObject creates the standard
 * object, hands it to a ClientObject and lets oleacc turn that into the message result. From then
 * on the client's references decide how long the wrapper lives, so it may outlast both the message
 * and the window; the overrides are therefore run only after an IsWindow check. The library
 * functions are looked up once and shared by later calls.
 */
#include "common/accessible_proxy.h"

#include <oleacc.h>

#include "common/system_function.h"
#include "common/system_library.h"

namespace {

// The three functions are needed together: creating the standard object, marshalling the wrapper
// and allocating its strings. Ready() is checked before a wrapper is made, so ClientObject::Text
// can call sysAllocString without a test of its own.
struct Oleacc {
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);
    LresultFromObjectFunction lresultFromObject = nullptr;
    CreateStdAccessibleObjectFunction createStdAccessibleObject = nullptr;
    SysAllocStringFunction sysAllocString = nullptr;
    bool Ready() const { return lresultFromObject && createStdAccessibleObject && sysAllocString; }
};

// Loaded on the first question and kept: a client may hold an object of ours
// for as long as the process lives.
const Oleacc& OleaccFunctions() {
    // A function-local static runs its initialiser once, on the thread that asks first, so that is
    // also the thread on which CoInitializeEx is called.
    static const Oleacc functions = [] {
        Oleacc f;
        const HMODULE oleacc = LoadFromSystemFolder(L"oleacc.dll");
        const HMODULE oleaut = LoadFromSystemFolder(L"oleaut32.dll");
        // Objects handed to another process are called through COM, which
        // delivers the calls to this thread's message loop once it is in an
        // apartment of its own.
        using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
        const auto coInitializeEx =
            FunctionOf<CoInitializeExFunction>(LoadFromSystemFolder(L"ole32.dll"), "CoInitializeEx");
        // The result is not looked at: a thread whose COM is already initialised gets S_FALSE or
        // RPC_E_CHANGED_MODE here, and the lookups below go on in either case.
        if (coInitializeEx) coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        f.lresultFromObject = FunctionOf<Oleacc::LresultFromObjectFunction>(oleacc, "LresultFromObject");
        f.createStdAccessibleObject =
            FunctionOf<Oleacc::CreateStdAccessibleObjectFunction>(oleacc, "CreateStdAccessibleObject");
        f.sysAllocString = FunctionOf<Oleacc::SysAllocStringFunction>(oleaut, "SysAllocString");
        return f;
    }();
    return functions;
}

// Both the type and the value must match; a child given as any other variant type counts as not
// self and is passed to the standard object.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard client object with the program's answers for the window
// itself (CHILDID_SELF); everything else, and every question about a child
// element, goes to the standard object.
class ClientObject final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
    // back. The overrides are copied, so the caller's struct may go away while clients still hold
    // this object, but whatever its functions capture must stay valid as long as the window does.
    ClientObject(HWND window, IAccessible* standard, const AccessibleOverrides& overrides)
        : window_(window), standard_(standard), overrides_(overrides) {}
    // A copy would release the same standard_ reference a second time.
    ClientObject(const ClientObject&) = delete;
    ClientObject& operator=(const ClientObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves
        // the three interfaces. Any other interface is refused, not forwarded, since the standard
        // object would hand out a pointer that bypasses the overrides.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The count is returned from the local `left`, because the members are gone after the
        // delete.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered; clients use the IAccessible methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // An empty std::function tests false, which is how an override left unset falls through to
        // the standard object.
        if (IsSelf(child) && overrides_.name) return Text(overrides_.name, name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (IsSelf(child) && overrides_.value) return Text(overrides_.value, value);
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && overrides_.description) return Text(overrides_.description, description);
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        if (!IsSelf(child) || !state || !IsWindow(window_)) return result;
        // Starts from the standard bits, or from none when the standard object failed or gave
        // something other than a VT_I4.
        long bits = SUCCEEDED(result) && state->vt == VT_I4 ? state->lVal : 0;
        if (overrides_.addedState) bits |= overrides_.addedState();
        // Removal comes after addition, so a bit named by both ends up cleared. With standard bits
        // 5, added 2 and removed 1, the result is 7 & ~1 = 6.
        if (overrides_.removedState) bits &= ~overrides_.removedState();
        state->vt = VT_I4;
        state->lVal = bits;
        // Success is reported even if the standard call failed, because the state now holds a
        // valid value built here.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    // Setting a name or value goes to the standard object only; where an override exists, the
    // getters keep answering from it.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can only live on the heap and end through Release().
    ~ClientObject() { standard_->Release(); }

    // The text of `source` as a new BSTR; a window already gone has none.
    HRESULT Text(const std::function<std::wstring()>& source, BSTR* out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsWindow(window_)) return E_FAIL;
        const std::wstring text = source();
        // An empty text is answered as S_FALSE with a null string, the COM way of saying there is
        // no such property.
        if (text.empty()) return S_FALSE;
        *out = OleaccFunctions().sysAllocString(text.c_str());
        // The new BSTR belongs to the caller, who frees it; a null one means the allocation
        // failed.
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    HWND window_;
    IAccessible* standard_;
    AccessibleOverrides overrides_;
    // Begins at one for the creator, which AnswerClientObject drops once oleacc has had the
    // object.
    LONG references_ = 1;
};

}  // namespace

LRESULT AnswerClientObject(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleOverrides& overrides) {
    // OBJID_CLIENT is negative, -4. On 64-bit Windows lParam may arrive zero-extended as
    // 0xFFFFFFFC, so it is cut to 32 bits and read as signed before the comparison.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return 0;
    const Oleacc& oleacc = OleaccFunctions();
    if (!oleacc.Ready()) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(oleacc.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&standard))) ||
        !standard) {
        return 0;
    }
    ClientObject* object = new ClientObject(window, standard, overrides);
    const LRESULT result = oleacc.lresultFromObject(__uuidof(IAccessible), wParam, object);
    // Drops the creator's reference. If oleacc kept none, for instance because it failed, this
    // destroys the wrapper and releases the standard object with it.
    object->Release();
    // A negative result is an HRESULT error, not an answer for the client, so it becomes 0.
    return result > 0 ? result : 0;
}

void NotifyClientEvent(DWORD event, HWND window) {
    // The object and child ids match what AnswerClientObject and IsSelf accept, so a client that
    // follows the event up reaches the overrides.
    NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}
