// What an accessibility client reads of the canvas and the panel's controls:
// their names and the canvas's value, in Japanese, or in English where the
// program's texts are (the list of the canvas's keys comes with the keys, in
// canvas/canvas_keys.h).
#pragma once

#include <string>

#include "common/ui_language.h"
#include "common/viewer_model.h"

// "#FA0A5A", upper case.
std::wstring HashColourText(Rgb colour);

// The canvas's name.
std::wstring CanvasAccessibleName(UiLanguage language = UiLanguage::japanese);

// The canvas's value: in a pick mode the keyboard dot's colour, "#FA0A5A"
// followed by its decimal reading; in rotate mode the mode's name.
std::wstring CanvasAccessibleValue(int interactionMode, Rgb dotColour, UiLanguage language = UiLanguage::japanese);

// The name of the panel's control `id` with the picked colours as they stand;
// empty for a control whose own text names it well (its label).
std::wstring PanelControlAccessibleName(int id, const Rgb pickedColors[pickSlotCount],
                                        UiLanguage language = UiLanguage::japanese);

// The name of the panel's group box around the cut controls, which has no label.
std::wstring CutGroupAccessibleName(UiLanguage language = UiLanguage::japanese);

// The canvas's control type as UI Automation clients say it, and the keyboard dot's.
std::wstring CanvasLocalizedControlType(UiLanguage language = UiLanguage::japanese);
std::wstring KeyboardDotLocalizedControlType(UiLanguage language = UiLanguage::japanese);

// A colour as the keyboard dot's UI Automation element names it: "#FA0A5A"
// and the nearest CSS named colour, "#FA0A5A crimson".
std::wstring ColourWithNearestName(Rgb colour);

// What a screen reader says after `slot` took `colour`: "色１に #FA0A5A
// crimson", or "Colour 1 set to #FA0A5A crimson".
std::wstring SlotColourAnnouncement(int slot, Rgb colour, UiLanguage language = UiLanguage::japanese);

// Between the announcements of several slots that changed at once.
std::wstring AnnouncementSeparator(UiLanguage language = UiLanguage::japanese);
