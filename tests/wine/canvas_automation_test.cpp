// The canvas as a UI Automation client reads it, in-process: the provider the
// canvas hands out for UiaRootObjectId, its properties and patterns and those
// of the keyboard dot in a pick mode and in rotate mode, after a turn, a cut
// and a change of scale; the events and the notification the program raises
// (recorded on their way to uiautomationcore); a provider held past the
// window's end; and the program without uiautomationcore.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "canvas/automation_patterns.h"
#include "common/accessible_texts.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "emulated/automation_core.h"
#include "render/frame.h"
#include "emulated/window_dpi.h"
#include "support/accessible.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "support/clipboard.h"
#include "support/frame_capture.h"

namespace {

// An interface pointer released at the end of its scope.
template <class Interface>
struct Held {
    // Null while nothing is held, and the destructor then releases nothing.
    Interface* p = nullptr;
    Held() = default;
    // Takes over the caller's reference without an AddRef, so the one reference that a Navigate or
    // QueryInterface call handed out is the one given back at the end of the scope.
    explicit Held(Interface* q) : p(q) {}
    // A copy would share the pointer without a reference of its own, and the second destructor
    // would release the object once too often.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p) p->Release();
    }
    Interface* operator->() const { return p; }
    // Meant for an out parameter of a COM call. It hands out the address without releasing what is
    // held, so the holder has to be empty at that point or the old reference leaks.
    Interface** Out() { return &p; }
};

// QueryInterface adds a reference to what it returns. The caller owns that one, usually through
// Held, while the reference behind the argument stays as it was. A null argument and an interface
// the object does not support both give null.
template <class Interface>
Interface* As(IUnknown* unknown) {
    Interface* out = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(&out))))
        return nullptr;
    return out;
}

// Copies the text before freeing the BSTR, which the caller of GetPropertyValue owns. A property
// of any other type comes back as an empty string, so an empty result does not tell a missing text
// from an empty one.
std::wstring TextProperty(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT v = {};
    EXPECT_EQ(element->GetPropertyValue(id, &v), S_OK) << id;
    std::wstring text = v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"";
    if (v.vt == VT_BSTR) SysFreeString(v.bstrVal);
    return text;
}

// VT_BOOL as 0 or 1, -1 for any other type.
int BoolProperty(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT v = {};
    EXPECT_EQ(element->GetPropertyValue(id, &v), S_OK) << id;
    return v.vt == VT_BOOL ? (v.boolVal == VARIANT_TRUE ? 1 : 0) : -1;
}

// Answers -1 for any type but VT_I4, which suits the control type ids compared here.
int IntProperty(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT v = {};
    EXPECT_EQ(element->GetPropertyValue(id, &v), S_OK) << id;
    return v.vt == VT_I4 ? v.lVal : -1;
}

// Reads the value pattern and checks on the way that the value is read-only, so every test that
// compares a value also covers that. An element without the pattern gives a marker text that no
// expected value equals.
std::wstring ValueOf(IRawElementProviderSimple* element) {
    IUnknown* pattern = nullptr;
    EXPECT_EQ(element->GetPatternProvider(UIA_ValuePatternId, &pattern), S_OK);
    // Two references are in play: the one GetPatternProvider returned and the one As adds for
    // IValueProvider. Both need a holder.
    Held<IUnknown> heldPattern(pattern);
    Held<IValueProvider> value(As<IValueProvider>(pattern));
    if (!value.p) return L"<no value pattern>";
    BOOL readOnly = FALSE;
    EXPECT_EQ(value->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_TRUE(readOnly);
    // Being read-only has to show in the setter as well as in the flag: a well-formed colour is
    // offered and must be refused.
    EXPECT_NE(value->SetValue(L"#000000"), S_OK);
    BSTR text = nullptr;
    EXPECT_EQ(value->get_Value(&text), S_OK);
    std::wstring result = text ? text : L"";
    // SysFreeString accepts null, so the case without a text needs no branch.
    SysFreeString(text);
    return result;
}

// UI Automation gives left, top, width and height as doubles. The result has edges instead: left
// 100 and width 15 become left 100 and right 115, the right edge lying just outside.
RECT Rect(IRawElementProviderFragment* element) {
    UiaRect r = {};
    EXPECT_EQ(element->get_BoundingRectangle(&r), S_OK);
    return {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.left + r.width),
            static_cast<LONG>(r.top + r.height)};
}

// The client rectangle in screen coordinates, the space in which providers report theirs. The
// count of 2 makes MapWindowPoints take the RECT as two points, its upper-left and lower-right
// corners.
RECT CanvasOnScreen() {
    RECT r = {};
    GetClientRect(CanvasWindow(), &r);
    MapWindowPoints(CanvasWindow(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// RECT has no comparison operator, so rectangles are compared as text, which also makes a failure
// readable: {10, 20, 30, 40} becomes "10,20,30,40".
std::wstring Count(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
           std::to_wstring(r.bottom);
}

void Press(WORD key) {
    PressKeyWith(key, {});
}

// The comparison counts as 1 for a notification and 0 for events, property changes and
// disconnects, which share the same record.
int Notifications() {
    int n = 0;
    for (const AutomationCall& call : AutomationCalls()) n += call.kind == AutomationCall::Notification;
    return n;
}

// Starts the program with an emulated automation core that has the notification function, and
// gives the tests the root provider, the dot and a full check of the dot. Calls of the program
// into that core land in AutomationCalls(), which tests clear right before the action they want to
// observe.
class CanvasAutomationTest : public ProgramTest {
protected:
    // The kind of core is chosen before the program starts, the same order in which the last test
    // of this group changes it between CloseProgram and StartProgram.
    void SetUp() override {
        EmulateAutomationCore(AutomationCore::WithNotification);
        ProgramTest::SetUp();
        FocusMainWindow();
        // Start-up and the focus change may have raised calls of their own. They are dropped so
        // that a test begins with an empty record.
        AutomationCalls().clear();
    }
    // The emulated DPI and the kind of core are put back for the next test, after the base class
    // has finished with the program. The last test, for one, leaves AsTheSystemHasIt behind.
    void TearDown() override {
        ProgramTest::TearDown();
        EmulateWindowDpi(0);
        EmulateAutomationCore(AutomationCore::WithNotification);
    }
    // The root as a client gets it: the canvas's answer to UiaRootObjectId.
    IRawElementProviderSimple* Root() {
        // The message's answer is a number for the system and not a pointer to use. The provider
        // itself comes from the emulated core, which kept what the canvas handed it. The tests put
        // the result into a Held at once.
        const LRESULT answer =
            SendMessageW(CanvasWindow(), WM_GETOBJECT, 0, static_cast<LPARAM>(automationRootObjectId));
        EXPECT_NE(answer, 0);
        return TakeHandedProvider();
    }
    // F6 moves the focus on, so it is pressed just when the canvas lacks it. The ASSERT leaves
    // this helper but not the calling test, which goes on with a failure recorded.
    void FocusCanvas() {
        if (GetFocus() != CanvasWindow()) Press(VK_F6);
        ASSERT_EQ(GetFocus(), CanvasWindow());
    }
    // The keyboard dot, the root's first child; null where there is none.
    static IRawElementProviderFragment* Dot(IRawElementProviderSimple* root) {
        // The root must not be null here, since the fragment is used without a check. The dot
        // returned carries a reference that belongs to the caller.
        Held<IRawElementProviderFragment> fragment(As<IRawElementProviderFragment>(root));
        IRawElementProviderFragment* dot = nullptr;
        EXPECT_EQ(fragment->Navigate(NavigateDirection_FirstChild, &dot), S_OK);
        return dot;
    }
    // Everything the dot says agrees with itself and with the pixels: its
    // name and value are the colour under its rectangle's centre, which is
    // the MSAA value's colour.
    static void ExpectDotTrue(IRawElementProviderSimple* root, const char* when) {
        SCOPED_TRACE(when);
        Held<IRawElementProviderFragment> dot(Dot(root));
        ASSERT_NE(dot.p, nullptr);
        Held<IRawElementProviderSimple> simple(As<IRawElementProviderSimple>(dot.p));
        // The MSAA value is the yardstick: the expected name and value text are built from its
        // colour, and the pixel read further down must be that colour too. One wrong source among
        // the four is enough to fail.
        const COLORREF colour = ColourOfValue(ReadAccessible(CanvasWindow()).value);
        const Rgb rgb = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
        EXPECT_EQ(TextProperty(simple.p, UIA_NamePropertyId), ColourWithNearestName(rgb));
        EXPECT_EQ(ValueOf(simple.p), ColourWithNearestName(rgb));
        const RECT r = Rect(dot.p);
        const RECT canvas = CanvasOnScreen();
        // An odd width has a middle pixel. With left 100 and right 115 the square is 15 wide, (100
        // + 115) / 2 is 107, and 7 pixels lie on either side of it.
        EXPECT_EQ((r.right - r.left) % 2, 1) << "a square centred on one pixel";
        EXPECT_EQ(r.right - r.left, r.bottom - r.top);
        // The rectangle must cover the whole dot. For a radius of 7 it has to be wider than 14,
        // and with the odd width above that means 15 at the least.
        EXPECT_GT(r.right - r.left, 2 * viewer.dotRadius);
        // The provider's rectangle is in screen coordinates while ScreenPixel is given a point of
        // the canvas, so the canvas's corner is subtracted.
        const POINT centre = {(r.left + r.right) / 2 - canvas.left, (r.top + r.bottom) / 2 - canvas.top};
        EXPECT_EQ(ScreenPixel(centre.x, centre.y), colour) << Narrow(Count(r));
    }
};

TEST_F(CanvasAutomationTest, TheRootInAPickModeAndInRotateMode) {
    Held<IRawElementProviderSimple> root(Root());
    ASSERT_NE(root.p, nullptr);
    ProviderOptions options = {};
    EXPECT_EQ(root->get_ProviderOptions(&options), S_OK);
    // Masked with the one flag that matters, so further options may be set without failing the
    // test.
    EXPECT_EQ(options & ProviderOptions_ServerSideProvider, ProviderOptions_ServerSideProvider);
    EXPECT_EQ(IntProperty(root.p, UIA_ControlTypePropertyId), automationCustomControlType);
    EXPECT_EQ(TextProperty(root.p, UIA_LocalizedControlTypePropertyId), L"色立方体");
    EXPECT_EQ(TextProperty(root.p, UIA_NamePropertyId), L"RGB 色立方体");
    // UI Automation and MSAA have to give the canvas the same name, whatever a client reads it
    // through.
    EXPECT_EQ(TextProperty(root.p, UIA_NamePropertyId), ReadAccessible(CanvasWindow()).name);
    const std::wstring help = TextProperty(root.p, UIA_HelpTextPropertyId);
    // The help text is searched for key names and not compared as a whole, so its wording can
    // change as long as these keys are still mentioned.
    for (const wchar_t* key : {L"Enter", L"Home", L"Shift+Enter", L"PageUp", L"F6"}) {
        EXPECT_NE(help.find(key), std::wstring::npos) << Narrow(key);
    }
    EXPECT_EQ(BoolProperty(root.p, UIA_IsKeyboardFocusablePropertyId), 1);
    Held<IRawElementProviderSimple> host;
    EXPECT_EQ(root->get_HostRawElementProvider(host.Out()), S_OK);
    EXPECT_NE(host.p, nullptr);
    Held<IRawElementProviderFragment> fragment(As<IRawElementProviderFragment>(root.p));
    Held<IRawElementProviderFragmentRoot> fragmentRoot(As<IRawElementProviderFragmentRoot>(root.p));
    ASSERT_NE(fragment.p, nullptr);
    ASSERT_NE(fragmentRoot.p, nullptr);
    EXPECT_EQ(Count(Rect(fragment.p)), Count(CanvasOnScreen()));

    struct Case {
        bool rotate, focused;
    };
    // The order changes one flag at a time: unfocused to focused in a pick mode, then into rotate
    // mode, then the focus away again. One root provider is kept throughout, so its answers have
    // to follow the program's state and may not be fixed when it is handed out.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.rotate ? "rotate mode" : "a pick mode") + (c.focused ? ", focused" : ""));
        SetRotateMode(c.rotate);
        if (c.focused) {
            FocusCanvas();
        } else {
            // The main window takes the focus, which leaves the canvas without it whatever the
            // previous case did.
            SetFocus(viewer.mainWindow);
            PumpMessages();
        }
        EXPECT_EQ(BoolProperty(root.p, UIA_HasKeyboardFocusPropertyId), c.focused ? 1 : 0);
        EXPECT_EQ(ValueOf(root.p), ReadAccessible(CanvasWindow()).value);
        if (c.rotate) {
            EXPECT_EQ(ValueOf(root.p), L"回転 ／ 反転");
        }
        Held<IRawElementProviderFragment> dot(Dot(root.p));
        EXPECT_EQ(dot.p != nullptr, !c.rotate) << "the keyboard dot is there in the pick modes only";
        Held<IRawElementProviderFragment> focus;
        EXPECT_EQ(fragmentRoot->GetFocus(focus.Out()), S_OK);
        // A null answer with S_OK covers two situations: the canvas has no focus, or it is in
        // rotate mode, where there is no dot and the focus belongs to the root itself.
        EXPECT_EQ(focus.p != nullptr, c.focused && !c.rotate) << "the dot has the focus while the canvas has it";
        if (focus.p && dot.p) {
            // COM promises equal pointers for one object on IUnknown alone, so both sides are
            // queried for it before they are compared.
            Held<IUnknown> a(As<IUnknown>(focus.p)), b(As<IUnknown>(dot.p));
            EXPECT_EQ(a.p, b.p);
        }
    }
}

TEST_F(CanvasAutomationTest, TheDotAfterMovesATurnACutAndAChangeOfScale) {
    Held<IRawElementProviderSimple> root(Root());
    ASSERT_NE(root.p, nullptr);
    FocusCanvas();
    Press(VK_HOME);
    ExpectDotTrue(root.p, "at the centre");
    Held<IRawElementProviderFragment> dot(Dot(root.p));
    ASSERT_NE(dot.p, nullptr);
    Held<IRawElementProviderSimple> simple(As<IRawElementProviderSimple>(dot.p));
    EXPECT_EQ(IntProperty(simple.p, UIA_ControlTypePropertyId), automationCustomControlType);
    EXPECT_EQ(BoolProperty(simple.p, UIA_IsKeyboardFocusablePropertyId), 1);
    EXPECT_EQ(BoolProperty(simple.p, UIA_HasKeyboardFocusPropertyId), 1);
    Held<IRawElementProviderFragment> parent;
    EXPECT_EQ(dot->Navigate(NavigateDirection_Parent, parent.Out()), S_OK);
    // Compared through IUnknown, because the parent arrives as a fragment and the root is held as
    // a simple provider.
    Held<IUnknown> parentUnknown(As<IUnknown>(parent.p)), rootUnknown(As<IUnknown>(root.p));
    EXPECT_EQ(parentUnknown.p, rootUnknown.p);
    Held<IRawElementProviderFragment> sibling;
    EXPECT_EQ(dot->Navigate(NavigateDirection_NextSibling, sibling.Out()), S_OK);
    // The call succeeds and hands out nothing, which is how the end of the children is told.
    EXPECT_EQ(sibling.p, nullptr);
    SAFEARRAY* id = nullptr;
    ASSERT_EQ(dot->GetRuntimeId(&id), S_OK);
    ASSERT_NE(id, nullptr);
    LONG lower = 0, upper = 0;
    SafeArrayGetLBound(id, 1, &lower);
    SafeArrayGetUBound(id, 1, &upper);
    // Safe array bounds are inclusive, so a difference of 1 means two elements, for example
    // indexes 0 and 1.
    EXPECT_EQ(upper - lower, 1);
    SafeArrayDestroy(id);
    // The point at the dot's centre finds the dot, a corner of the canvas the root.
    const RECT r = Rect(dot.p);
    Held<IRawElementProviderFragmentRoot> fragmentRoot(As<IRawElementProviderFragmentRoot>(root.p));
    Held<IRawElementProviderFragment> atCentre, atCorner;
    EXPECT_EQ(fragmentRoot->ElementProviderFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2, atCentre.Out()),
              S_OK);
    EXPECT_NE(atCentre.p, nullptr);
    const RECT canvas = CanvasOnScreen();
    EXPECT_EQ(fragmentRoot->ElementProviderFromPoint(canvas.left + 1, canvas.top + 1, atCorner.Out()), S_OK);
    // Success with a null pointer says that no child lies under the point and the root itself is
    // the answer.
    EXPECT_EQ(atCorner.p, nullptr);

    Press(VK_LEFT);
    Press(VK_UP);
    ExpectDotTrue(root.p, "after two arrows");
    // The cut changes what is drawn and so may change the colour under the dot. The dot's texts,
    // its rectangle and the pixels must still agree afterwards.
    ChooseCutMode(2);
    SetCutLevel(3);
    FocusCanvas();
    ExpectDotTrue(root.p, "a vertical cut");
    // The arrow key turns the cube when pressed in rotate mode. The dot is absent there, so the
    // pick mode has to come back before it can be checked.
    SetRotateMode(true);
    FocusCanvas();
    Press(VK_RIGHT);
    SetRotateMode(false);
    FocusCanvas();
    ExpectDotTrue(root.p, "a turn");

    const int from = ProgramDpi();
    // Picks a DPI that differs from the present one, so the move is a real change of scale: from
    // 96 to 144, and from any other value back to 96.
    const int to = from == baseDpi ? 144 : baseDpi;
    MoveWindowToDpi(viewer.mainWindow, from, to);
    PumpMessages();
    // Everything below compares with scaled sizes, so the test stops here if the program has not
    // taken the new DPI.
    ASSERT_EQ(viewer.scaled.dpi, to);
    FocusCanvas();
    Held<IRawElementProviderFragment> rootFragment(As<IRawElementProviderFragment>(root.p));
    // The same root provider as before the change answers with the new size, so the rectangle has
    // to be worked out when it is asked for.
    const RECT scaledCanvas = Rect(rootFragment.p);
    EXPECT_EQ(Count(scaledCanvas), Count(CanvasOnScreen()));
    EXPECT_EQ(scaledCanvas.right - scaledCanvas.left, viewer.scaled.canvasSize);
    ExpectDotTrue(root.p, "a change of scale");
}

TEST_F(CanvasAutomationTest, InvokePicksAsEnterDoesAndOneNotificationFollows) {
    Held<IRawElementProviderSimple> root(Root());
    FocusCanvas();
    Press(VK_HOME);
    Press(VK_RIGHT);
    Held<IRawElementProviderFragment> dot(Dot(root.p));
    ASSERT_NE(dot.p, nullptr);
    Held<IRawElementProviderSimple> simple(As<IRawElementProviderSimple>(dot.p));
    // Read before the pick, so that the colour announced can be compared with what the dot said
    // beforehand.
    const std::wstring name = TextProperty(simple.p, UIA_NamePropertyId);
    IUnknown* pattern = nullptr;
    ASSERT_EQ(simple->GetPatternProvider(UIA_InvokePatternId, &pattern), S_OK);
    Held<IUnknown> heldPattern(pattern);
    Held<IInvokeProvider> invoke(As<IInvokeProvider>(pattern));
    ASSERT_NE(invoke.p, nullptr);
    AutomationCalls().clear();
    EXPECT_EQ(invoke->Invoke(), S_OK);
    // Lets posted messages run before the result is checked, in case the pick or its notification
    // is not finished when Invoke returns.
    PumpMessages();
    EXPECT_EQ(ColourWithNearestName(viewer.pickedColors[1]), name) << "picked into colour 1, the pick target";
    ASSERT_EQ(Notifications(), 1);
    // A reference into the record, good until the next clear(). The assertion above guarantees
    // that there is a last entry, and the next check that this entry is the notification.
    const AutomationCall& told = AutomationCalls().back();
    EXPECT_EQ(told.kind, AutomationCall::Notification);
    EXPECT_EQ(told.text, L"色１に " + name);
    EXPECT_EQ(told.processing, notificationImportantMostRecent);
    EXPECT_EQ(told.provider, root.p);

    // Enter into another slot: one more, naming that slot.
    ClickButton(IDC_PICK_COLOUR_3);
    FocusCanvas();
    // Cleared after the button and the focus change, so the one notification counted next can come
    // from Enter alone.
    AutomationCalls().clear();
    Press(VK_RETURN);
    ASSERT_EQ(Notifications(), 1);
    EXPECT_EQ(AutomationCalls().back().text, SlotColourAnnouncement(3, viewer.pickedColors[3]));
}

TEST_F(CanvasAutomationTest, APasteNotifiesOnceForAllItsSlotsAndARefusedOneNotAtAll) {
    Held<IRawElementProviderSimple> root(Root());
    struct Case {
        const wchar_t* clipboard;
        const wchar_t* told;  // null: no notification
    };
    // A text without a slot name goes to colour 1, the pick target. The second text puts colour 2
    // before the background, yet the notification lists the background first, and both slots share
    // one notification. The third has no colour, so nothing is told.
    const Case cases[] = {
        {L"#FA0A5A", L"色１に #FA0A5A crimson"},
        {L"色２ #000000\r\n背景 #FFFFFF", L"背景に #FFFFFF white、色２に #000000 black"},
        {L"no colour at all", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.clipboard));
        PutTextOnClipboard(c.clipboard);
        AutomationCalls().clear();
        PressKeyWith('V', {VK_CONTROL});
        PumpMessages();
        // Has to be an ASSERT: with no notification recorded, the back() below could be called on
        // an empty record.
        ASSERT_EQ(Notifications(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(AutomationCalls().back().text, c.told);
        }
    }
}

// Undo and redo tell of the slots they give back, one notification each; with
// nothing to undo, nothing is told.
TEST_F(CanvasAutomationTest, UndoAndRedoNotifyOnceOfTheSlotsTheyChange) {
    Held<IRawElementProviderSimple> root(Root());
    // What colour 1 held before the paste, which is the colour the undo must announce.
    const Rgb before = viewer.pickedColors[1];
    PutTextOnClipboard(L"#FA0A5A");
    PressKeyWith('V', {VK_CONTROL});
    PumpMessages();
    struct Case {
        WORD key;
        Rgb told;
    };
    // The order matters, since a redo needs the undo before it. Undo announces the colour from
    // before the paste, redo the pasted one: #FA0A5A is 250, 10, 90.
    for (const Case c : {Case{'Z', before}, Case{'Y', Rgb{250, 10, 90}}}) {
        AutomationCalls().clear();
        PressKeyWith(c.key, {VK_CONTROL});
        PumpMessages();
        ASSERT_EQ(Notifications(), 1) << static_cast<char>(c.key);
        EXPECT_EQ(AutomationCalls().back().text, SlotColourAnnouncement(1, c.told));
        EXPECT_EQ(AutomationCalls().back().processing, notificationImportantMostRecent);
    }
    // The redo in the loop has used up the one undone step, so this second Ctrl+Y finds nothing.
    AutomationCalls().clear();
    PressKeyWith('Y', {VK_CONTROL});
    PumpMessages();
    EXPECT_EQ(Notifications(), 0) << "nothing left to redo";
}

TEST_F(CanvasAutomationTest, TheDotsMovesRaiseFocusAndValueEventsWithTheFocusSetFirst) {
    Held<IRawElementProviderSimple> root(Root());
    FocusCanvas();
    Press(VK_HOME);
    Held<IRawElementProviderFragment> dot(Dot(root.p));
    ASSERT_NE(dot.p, nullptr);
    Held<IRawElementProviderSimple> simple(As<IRawElementProviderSimple>(dot.p));
    for (const WORD key : {WORD{VK_LEFT}, WORD{VK_DOWN}, WORD{VK_RIGHT}}) {
        AutomationCalls().clear();
        Press(key);
        // Read after the key, so it is the new colour's name, the text that the value event of the
        // dot has to carry.
        const std::wstring name = TextProperty(simple.p, UIA_NamePropertyId);
        // Each key must raise all three. The order among them is left open, and other recorded
        // calls are passed over.
        bool focusEvent = false, valueEvent = false, rootValueEvent = false;
        for (const AutomationCall& call : AutomationCalls()) {
            if (call.kind == AutomationCall::Event && call.id == automationFocusChangedEvent) {
                // Plain pointers are compared here, so the program has to raise its events with
                // the very provider that was handed out for the dot, also after the dot has moved.
                EXPECT_EQ(call.provider, simple.p);
                // A client usually asks for the focused element as soon as the event arrives, so
                // the focus has to be in place before the event is raised.
                EXPECT_TRUE(call.focusSetBefore);
                focusEvent = true;
            }
            if (call.kind == AutomationCall::PropertyChanged && call.id == UIA_ValueValuePropertyId) {
                if (call.provider == simple.p) {
                    EXPECT_EQ(call.text, name);
                    valueEvent = true;
                } else if (call.provider == root.p) {
                    EXPECT_EQ(call.text, ReadAccessible(CanvasWindow()).value);
                    rootValueEvent = true;
                }
            }
        }
        EXPECT_TRUE(focusEvent) << key;
        EXPECT_TRUE(valueEvent) << key;
        EXPECT_TRUE(rootValueEvent) << key;
        EXPECT_EQ(Notifications(), 0) << "a move picks nothing";
    }
}

// Into rotate mode and back: the root's value changes, and with the canvas
// focused the focus goes to the root and back to the dot.
TEST_F(CanvasAutomationTest, AChangeOfModeRaisesTheRootsValueAndMovesTheFocus) {
    Held<IRawElementProviderSimple> root(Root());
    FocusCanvas();
    Press(VK_HOME);
    Held<IRawElementProviderFragment> dot(Dot(root.p));
    // Kept over the time in rotate mode, when the dot is absent. The second case expects the focus
    // event with this same provider.
    Held<IRawElementProviderSimple> dotSimple(As<IRawElementProviderSimple>(dot.p));
    struct Case {
        int8_t mode;
        IRawElementProviderSimple* focused;
    };
    // Rotate mode comes first because the program starts in a pick mode, so both cases are real
    // changes. The second also brings the starting mode back.
    for (const Case c : {Case{rotateMode, root.p}, Case{firstColourSlot, dotSimple.p}}) {
        SCOPED_TRACE(c.mode);
        AutomationCalls().clear();
        // As the panel's radio buttons set it, with the canvas keeping the focus.
        SendMessageW(Item(c.mode == rotateMode ? IDC_ROTATE_BUTTON : IDC_PICK_COLOUR_1), BM_SETCHECK, 1, 0);
        SendMessageW(Item(c.mode == rotateMode ? IDC_PICK_COLOUR_1 : IDC_ROTATE_BUTTON), BM_SETCHECK, 0, 0);
        // BM_SETCHECK sends no click to the panel, so the mode is written into the record by hand.
        // The full frame that follows is what the events are expected to come with.
        viewer.interactionMode = c.mode;
        RenderFrame(FrameRedraw::Full);
        PumpMessages();
        bool valueEvent = false, focusEvent = false;
        for (const AutomationCall& call : AutomationCalls()) {
            if (call.kind == AutomationCall::PropertyChanged && call.provider == root.p &&
                call.id == UIA_ValueValuePropertyId) {
                EXPECT_EQ(call.text, ReadAccessible(CanvasWindow()).value);
                valueEvent = true;
            }
            if (call.kind == AutomationCall::Event && call.id == automationFocusChangedEvent) {
                EXPECT_EQ(call.provider, c.focused);
                EXPECT_TRUE(call.focusSetBefore);
                focusEvent = true;
            }
        }
        EXPECT_TRUE(valueEvent);
        EXPECT_TRUE(focusEvent);
    }
}

TEST_F(CanvasAutomationTest, AProviderHeldPastTheWindowAnswersElementNotAvailable) {
    Held<IRawElementProviderSimple> root(Root());
    FocusCanvas();
    Press(VK_HOME);
    // A plain pointer, because its reference is given back by hand as the last act of the test.
    IRawElementProviderFragment* dot = Dot(root.p);
    ASSERT_NE(dot, nullptr);
    Held<IRawElementProviderSimple> dotSimple(As<IRawElementProviderSimple>(dot));
    Held<IRawElementProviderFragment> rootFragment(As<IRawElementProviderFragment>(root.p));
    Held<IRawElementProviderFragmentRoot> fragmentRoot(As<IRawElementProviderFragmentRoot>(root.p));
    AutomationCalls().clear();
    EXPECT_EQ(CloseProgram(), 0);
    // The program is closed and not started again in this test, and the fixture is told so by
    // hand. The tests that call StartProgram after CloseProgram leave this flag alone.
    closed_ = true;
    int disconnected = 0;
    for (const AutomationCall& call : AutomationCalls()) {
        if (call.kind != AutomationCall::Disconnect) continue;
        ++disconnected;
        EXPECT_FALSE(call.handedWhileDisconnecting) << "no provider while the window is destroyed";
        EXPECT_TRUE(call.provider == root.p || call.provider == dotSimple.p);
    }
    // One disconnect call for each of the two providers a client was given, the root and the dot.
    EXPECT_EQ(disconnected, 2);

    const HRESULT gone = automationElementNotAvailable;
    // Beside the error code, the out parameters have to stay empty, so that a client ignoring the
    // code gets no stale text or pointer.
    for (IRawElementProviderSimple* element : {root.p, dotSimple.p}) {
        VARIANT v = {};
        EXPECT_EQ(element->GetPropertyValue(UIA_NamePropertyId, &v), gone);
        EXPECT_EQ(v.vt, VT_EMPTY);
        IUnknown* pattern = nullptr;
        EXPECT_EQ(element->GetPatternProvider(UIA_ValuePatternId, &pattern), gone);
        EXPECT_EQ(pattern, nullptr);
        Held<IRawElementProviderSimple> host;
        EXPECT_EQ(element->get_HostRawElementProvider(host.Out()), gone);
    }
    for (IRawElementProviderFragment* fragment : {rootFragment.p, dot}) {
        UiaRect r = {};
        EXPECT_EQ(fragment->get_BoundingRectangle(&r), gone);
        Held<IRawElementProviderFragment> next;
        EXPECT_EQ(fragment->Navigate(NavigateDirection_FirstChild, next.Out()), gone);
        EXPECT_EQ(fragment->SetFocus(), gone);
    }
    Held<IRawElementProviderFragment> focus;
    EXPECT_EQ(fragmentRoot->GetFocus(focus.Out()), gone);
    // The object is still alive through its references and still answers QueryInterface. What
    // fails is the work that needs the window.
    Held<IInvokeProvider> invoke(As<IInvokeProvider>(dot));
    ASSERT_NE(invoke.p, nullptr);
    EXPECT_EQ(invoke->Invoke(), gone);
    // The last references go after the window: nothing of the program is touched.
    dot->Release();
}

// A provider of an earlier canvas stays cut off when a new canvas is made.
TEST_F(CanvasAutomationTest, AProviderOfAnEarlierCanvasStaysCutOff) {
    Held<IRawElementProviderSimple> earlier(Root());
    EXPECT_EQ(CloseProgram(), 0);
    StartProgram();
    Held<IRawElementProviderSimple> now(Root());
    ASSERT_NE(now.p, nullptr);
    // The earlier provider is still referenced, so its memory cannot have been used again for the
    // new one. Different addresses therefore prove different objects.
    EXPECT_NE(now.p, earlier.p);
    VARIANT v = {};
    EXPECT_EQ(earlier->GetPropertyValue(UIA_NamePropertyId, &v), automationElementNotAvailable);
    EXPECT_EQ(TextProperty(now.p, UIA_NamePropertyId), L"RGB 色立方体");
}

// Without uiautomationcore, or without its notification as under Wine, the
// program works as before: MSAA answers, picks and pastes go on.
TEST_F(CanvasAutomationTest, WithoutTheSystemsFunctionsTheProgramWorksAsBefore) {
    for (const AutomationCore core : {AutomationCore::Missing, AutomationCore::AsTheSystemHasIt}) {
        SCOPED_TRACE(core == AutomationCore::Missing ? "no uiautomationcore" : "as the system has it");
        // The program has to be restarted for each kind of core, with the choice made between the
        // end of one run and the start of the next.
        EXPECT_EQ(CloseProgram(), 0);
        EmulateAutomationCore(core);
        StartProgram();
        SetForegroundWindow(viewer.mainWindow);
        PumpMessages();
        const LRESULT answer =
            SendMessageW(CanvasWindow(), WM_GETOBJECT, 0, static_cast<LPARAM>(automationRootObjectId));
        // With the core missing there is nothing to take, and the holder stays empty.
        Held<IRawElementProviderSimple> root(TakeHandedProvider());
        EXPECT_EQ(root.p != nullptr, core != AutomationCore::Missing);
        if (core == AutomationCore::Missing) {
            EXPECT_EQ(answer, 0);
        }
        EXPECT_EQ(ReadAccessible(CanvasWindow()).name, L"RGB 色立方体");
        AutomationCalls().clear();
        FocusCanvas();
        Press(VK_HOME);
        Press(VK_RETURN);
        EXPECT_EQ(ColourOfValue(ReadAccessible(CanvasWindow()).value),
                  RGB(viewer.pickedColors[1].r, viewer.pickedColors[1].g, viewer.pickedColors[1].b));
        // The Enter above did pick, and with the notification function present that would have
        // been told once. Here the pick succeeds in silence.
        EXPECT_EQ(Notifications(), 0);
    }
}

}  // namespace
