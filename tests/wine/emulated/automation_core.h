// What the program raises through uiautomationcore, as far as the program can
// tell: the functions it finds with GetProcAddress (wrapped, see window_dpi.h)
// are the test's, which record each call and then call the system's. The
// notification, which Wine lacks, is the test's alone.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

#include <string>
#include <vector>

struct AutomationCall {
    enum Kind { Handed, Event, PropertyChanged, Notification, Disconnect } kind;
    IRawElementProviderSimple* provider;  // not held: compared only
    int id;                               // the event or property
    std::wstring text;                    // the new value, or the notification's text
    int notificationKind, processing;
    // At a focus event: the root's GetFocus gave the element the event is for.
    bool focusSetBefore;
    // At a disconnect: a WM_GETOBJECT sent to the canvas then handed out a provider.
    bool handedWhileDisconnecting;
};

enum class AutomationCore {
    WithNotification,  // the system's, with a notification function of the test's
    AsTheSystemHasIt,  // the system's alone
    Missing,           // no function of uiautomationcore at all
};

// From the next canvas on (the program looks the functions up as it makes it).
void EmulateAutomationCore(AutomationCore core);

std::vector<AutomationCall>& AutomationCalls();

// The provider last handed out for the canvas, with a reference for the caller; null when none was.
IRawElementProviderSimple* TakeHandedProvider();
