// The faces this system has, asked of GDI, for the choice of face_choice.h.
#pragma once

#include <string>

#include "common/face_choice.h"

// The face to draw `role` with on this system.
std::wstring InstalledFaceFor(FaceRole role);
