/*
 * Injects one key chord with SendInput, then pumps this thread's messages until no key input is
 * left. Both waiting loops are bounded, so lost keys end in a failed assertion and not in a hang.
 */
#include "support/keys.h"

#include <gtest/gtest.h>

#include "support/app_session.h"

namespace {

INPUT KeyInput(WORD key, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    // These keys share scan codes with the numeric pad; the extended flag marks them as the
    // separate ones.
    const bool extended = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_PRIOR ||
                          key == VK_NEXT || key == VK_HOME || key == VK_END;
    input.ki.dwFlags = flags | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

}  // namespace

void PressKeys(const std::vector<WORD>& held, WORD key) {
    std::vector<INPUT> keys;
    for (WORD modifier : held) keys.push_back(KeyInput(modifier, 0));
    keys.push_back(KeyInput(key, 0));
    keys.push_back(KeyInput(key, KEYEVENTF_KEYUP));
    for (auto it = held.rbegin(); it != held.rend(); ++it) keys.push_back(KeyInput(*it, KEYEVENTF_KEYUP));
    const auto count = static_cast<UINT>(keys.size());
    ASSERT_EQ(SendInput(count, keys.data(), sizeof keys[0]), count);
    auto keysWaiting = [] { return (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0; };
    // The input may arrive late, so it gets up to one second before the check.
    for (int round = 0; round < 100 && !keysWaiting(); ++round) Sleep(10);
    ASSERT_TRUE(keysWaiting()) << "the keys did not reach this thread";
    for (int round = 0; round < 100 && keysWaiting(); ++round) PumpMessages();
    PumpMessages();
    ASSERT_FALSE(keysWaiting());
}
