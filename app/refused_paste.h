// The visible sign of a refused paste, beside the beep, which a machine with
// no sound never plays: a balloon by the pick target's hex text that says the
// text is no colour and shows its start. It goes after a few seconds or at
// the next key press or click, whichever comes first.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The balloon's tooltip window, made on first use and destroyed with the main
// window, which owns it; the timer that ends its showing.
struct RefusedPasteSign {
    HWND tip = nullptr;
    UINT_PTR timer = 0;
    std::wstring text;
};

// Shows the balloon for `text`, the clipboard's text (empty when there was
// none), by the hex text of `slot`; one shown before goes first.
void ShowRefusedPaste(int slot, std::u16string_view text);

// Takes the balloon away when `message` is a key press or a click; the
// message loop hands it every message before it dispatches it.
void HideRefusedPasteOnInput(const MSG& message);

// Whether the balloon shows now.
bool RefusedPasteShows();
