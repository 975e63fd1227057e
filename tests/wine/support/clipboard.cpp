/*
 * Reads, empties and fills the clipboard from the test's thread, and turns key presses into real
 * keyboard input. Each clipboard helper holds an OpenedClipboard for its own scope only, so the
 * calls can follow one another without keeping the clipboard from the program. Key input goes
 * through SendInput, and PressKeyWith then waits for it to arrive before pumping it.
 * ClipboardHolder does its work on a second thread and keeps in step with the test through two
 * events.
 */
#include "support/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "common/owned.h"
#include "common/viewer_state.h"
#include "support/app_session.h"

namespace {

// The clipboard's text in one format. The helpers below open the clipboard
// from this thread, without an owner window.
template <class Char>
std::basic_string<Char> ClipboardText(UINT format) {
    HANDLE data = GetClipboardData(format);
    if (!data) return {};
    // The handle still belongs to the clipboard, so the text is copied out up to its first NUL and
    // the block is never freed here.
    const Char* text = static_cast<const Char*>(GlobalLock(data));
    std::basic_string<Char> result = text ? text : std::basic_string<Char>();
    GlobalUnlock(data);
    return result;
}

void KeyInput(INPUT& input, WORD key, DWORD flags) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
}

// A movable block holding a copy of data, or null.
HGLOBAL BlockOf(const void* data, size_t bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), data, bytes);
    GlobalUnlock(block);
    return block;
}

}  // namespace

std::wstring UnicodeClipboardText() {
    const OpenedClipboard clipboard = OpenClipboardFor(nullptr);
    EXPECT_TRUE(clipboard.IsSet());
    return ClipboardText<wchar_t>(CF_UNICODETEXT);
}

std::string AnsiClipboardText() {
    const OpenedClipboard clipboard = OpenClipboardFor(nullptr);
    EXPECT_TRUE(clipboard.IsSet());
    return ClipboardText<char>(CF_TEXT);
}

void ClearClipboard() {
    const OpenedClipboard clipboard = OpenClipboardFor(nullptr);
    ASSERT_TRUE(clipboard.IsSet());
    EmptyClipboard();
}

void PutOnClipboard(UINT format, const void* data, size_t bytes) {
    const OpenedClipboard clipboard = OpenClipboardFor(nullptr);
    ASSERT_TRUE(clipboard.IsSet());
    EmptyClipboard();
    GlobalBlock block(BlockOf(data, bytes));
    ASSERT_TRUE(block.IsSet());
    ASSERT_NE(SetClipboardData(format, block.get()), nullptr) << "the clipboard did not take the data";
    // Once SetClipboardData succeeds the system owns the block, so ownership is given up only
    // after that check.
    block.release();
}

void PutTextOnClipboard(const std::wstring& text) {
    // The terminating NUL counts: "ab" is passed as 3 characters, 6 bytes.
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void PressKey(WORD key, bool withControl) {
    if (withControl) {
        PressKeyWith(key, {VK_CONTROL});
    } else {
        PressKeyWith(key, {});
    }
}

void SendKeyWith(WORD key, std::initializer_list<WORD> held) {
    // Every held key takes two events and the key itself two, so three held keys fill the array: 3
    // + 2 + 3 = 8.
    INPUT keys[8] = {};
    UINT count = 0;
    for (WORD modifier : held) KeyInput(keys[count++], modifier, 0);
    KeyInput(keys[count++], key, 0);
    KeyInput(keys[count++], key, KEYEVENTF_KEYUP);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier) {
        KeyInput(keys[count++], *modifier, KEYEVENTF_KEYUP);
    }
    ASSERT_EQ(SendInput(count, keys, sizeof keys[0]), count);
}

void PressKeyWith(WORD key, std::initializer_list<WORD> held) {
    SendKeyWith(key, held);
    // The high word tells what is in the queue now; the low word would only tell what was added
    // since the last call.
    auto keysWaiting = [] { return (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0; };
    // Input reaches the queue with a delay, so this waits for up to about a second.
    for (int round = 0; round < 100 && !keysWaiting(); ++round) Sleep(10);
    ASSERT_TRUE(keysWaiting()) << "the keys did not reach this thread";
    for (int round = 0; round < 100 && keysWaiting(); ++round) PumpMessages();
    PumpMessages();
    ASSERT_FALSE(keysWaiting());
}

// The thread starts last, because members are initialised in declaration order and Hold uses the
// others. The constructor returns once Hold has reported, or after ten seconds; holding() tells
// whether the clipboard was really opened.
ClipboardHolder::ClipboardHolder(std::wstring text)
    : text_(std::move(text)),
      held_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_([this] { Hold(); }) {
    WaitForSingleObject(held_, 10000);
}

ClipboardHolder::~ClipboardHolder() {
    // The thread must have ended before its events are closed.
    Release();
    CloseHandle(held_);
    CloseHandle(release_);
}

void ClipboardHolder::Release() {
    SetEvent(release_);
    if (thread_.joinable()) thread_.join();
}

void ClipboardHolder::Hold() {
    HWND owner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        GlobalBlock block(BlockOf(text_.c_str(), (text_.size() + 1) * sizeof(wchar_t)));
        if (block.IsSet() && SetClipboardData(CF_UNICODETEXT, block.get())) block.release();
        // Set before the event is signalled, so the constructor's thread sees it once its wait
        // ends.
        holding_ = true;
        SetEvent(held_);
        WaitForSingleObject(release_, 30000);
        CloseClipboard();
    } else {
        // A failed open is signalled too, which spares the constructor its full wait; holding_
        // stays false.
        SetEvent(held_);
    }
    DestroyWindow(owner);
}

void ClipboardProgramTest::SetUp() {
    // The base class starts the program first, since the main window must exist before it can come
    // to the front.
    ProgramTest::SetUp();
    SetForegroundWindow(viewer.mainWindow);
    PumpMessages();
    ClearClipboard();
}
