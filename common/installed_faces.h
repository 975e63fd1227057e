// The faces this system has, asked of GDI, for the choice of face_choice.h.
#pragma once

#include <string>

#include "common/face_choice.h"
#include "common/ui_language.h"

// The face to draw `role` with on this system.
std::wstring InstalledFaceFor(FaceRole role);

// The language of the program's texts on this system: Japanese unless the
// face the panel's labels are drawn in has no glyph for some of their
// characters.
UiLanguage InstalledUiLanguage();
