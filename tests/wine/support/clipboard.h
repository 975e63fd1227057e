// The clipboard as the tests see it: read, cleared and filled from this
// thread; keys pressed as keyboard input for the program's message loop; and
// a clipboard that another thread holds open.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <thread>

#include "support/app_session.h"

std::wstring UnicodeClipboardText();
std::string AnsiClipboardText();
void ClearClipboard();

// Replaces what the clipboard holds with one block of data in one format.
void PutOnClipboard(UINT format, const void* data, size_t bytes);
// Unicode text with its terminating NUL.
void PutTextOnClipboard(const std::wstring& text);

// Presses key, with Ctrl held when asked, as keyboard input to the window with
// the focus, and lets the program's message loop take the keys.
void PressKey(WORD key, bool withControl);

// Presses key with the modifier keys `held` (VK_CONTROL, VK_SHIFT) down, and
// lets the program's message loop take the keys.
void PressKeyWith(WORD key, std::initializer_list<WORD> held);

// The same keys as input, left for a message loop that runs anyway, such as
// a menu's.
void SendKeyWith(WORD key, std::initializer_list<WORD> held);

// Another thread opens the clipboard with a window of its own, puts text there
// and keeps it open until told to let go.
class ClipboardHolder {
public:
    explicit ClipboardHolder(std::wstring text);
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool holding() const { return holding_; }
    void Release();

private:
    void Hold();

    std::wstring text_;
    HANDLE held_;
    HANDLE release_;
    bool holding_ = false;
    std::thread thread_;
};

// The running program in the foreground, with an empty clipboard, so that
// keys reach it and only the program can put text on the clipboard.
class ClipboardProgramTest : public ProgramTest {
protected:
    void SetUp() override;
};
