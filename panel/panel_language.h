// The panel's labels in the language of the program's texts.
#pragma once

#include <windows.h>

#include "common/ui_language.h"

// Gives each labelled control of the panel `dialog` its English text where
// the language is English; in Japanese the template's texts stay.
void LabelPanelControls(HWND dialog, UiLanguage language);
