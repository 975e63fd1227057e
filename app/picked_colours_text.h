// The text that copying the picked colours puts on the clipboard, and reading
// colours back from a text that is pasted.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/colour_notations.h"
#include "common/viewer_model.h"

// The four picked colours in the order the panel lists them (colours 1, 2, 3,
// then the background), one line each: the panel's label, a tab, the colour
// as #RRGGBB in upper case, CR LF. UTF-16, as the clipboard's Unicode text.
std::u16string PickedColoursText(const Rgb pickedColors[pickSlotCount]);

// A pasted text longer than this is not read at all. It is counted with each
// CR LF as one character: Wine hands over every LF of an X program's text as
// CR LF, and a text must not grow past the limit on its way.
inline constexpr size_t pastedTextLimit = 4096;
size_t PastedLength(std::u16string_view text);

// The slot that a colour taken in alone goes into: the pick target, and in
// rotate mode colour 1, the colour that copying in a notation copies there.
int TakingSlot(int interactionMode);

// What a paste does: the new colour of each slot it changes, nothing for a
// slot it leaves alone.
using PastedColours = std::array<std::optional<Rgb>, pickSlotCount>;

// Reads a pasted text. A colour is one in any notation that
// ReadColourNotation takes (#RRGGBB, RRGGBB, #RGB, rgb(), the byte and unit
// lists, hsl(), oklch(), 0x00BBGGRR); white space is space, tab, CR, LF and
// the ideographic space U+3000.
// Two forms are accepted:
// - one colour alone, with white space around it: it goes into the slot of
//   TakingSlot(interactionMode);
// - a palette: every line that is not blank is a label, white space and a
//   colour, with white space around it. The labels are those of the copied
//   text, and 色1 to 色3 with ASCII digits; no slot may be named twice. Lines
//   end with LF or CR LF. The named slots take their colours.
// Anything else, and any text longer than pastedTextLimit (as PastedLength
// counts it), changes nothing.
PastedColours ReadPastedColours(std::u16string_view text, int interactionMode);

// What the sign of a refused paste says: that the text reads as no colour,
// then on a line of its own the text's first 40 characters in quotes, white
// space and control characters each shown as one space, and "..." after a
// longer text. Nothing is quoted for an empty text.
inline constexpr size_t refusedTextShown = 40;
std::u16string RefusedPasteText(std::u16string_view text);

// The copy menus' item of a notation: its number as the access key, then the
// very text the item copies, e.g. "&3  rgb(250, 10, 90)"; the item of the
// notation copied in last also names the shortcut that copies in it.
std::u16string CopyAsItemText(Rgb colour, Notation notation, bool copiedInLast);
