// A dialog template as the resource holds it (DLGTEMPLATEEX and its items),
// with its font's face put in its place, read and rewritten as plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The face named by the template's font, or empty when the template is not
// an extended one with a font or ends too early.
std::wstring DialogTemplateFace(const uint8_t* bytes, size_t size);

// A copy of the template whose font names `face` instead; everything else,
// the items included, stays as it was. Empty when the template is not an
// extended one with a font, or ends too early.
std::vector<uint8_t> DialogTemplateWithFace(const uint8_t* bytes, size_t size, const std::wstring& face);
