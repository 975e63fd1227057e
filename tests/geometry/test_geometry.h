// The places of the canvas that the tests look at, at 100 %, worked out from
// the program's own geometry (common/viewer_model.h) so that no test restates
// a coordinate. A test at another scale places them with ScalePoint or
// CanvasPoint, by the program's own rounding. The end-to-end tests read the
// same numbers from test_geometry.py, which print_geometry.cpp writes from here.
#pragma once

#include "common/viewer_model.h"

namespace test_geometry {

// The corners of the cube's outline in the start's orientation: the centre,
// where the white corner faces the viewer, and the hexagon's corners.
inline constexpr PixelPoint cubeCentre = canvasCubeCenter;
inline constexpr PixelPoint upperLeftVertex = {cubeCentre.x - hexagonHalfWidth, cubeCentre.y - hexagonHalfHeight};
inline constexpr PixelPoint upperRightVertex = {cubeCentre.x + hexagonHalfWidth, cubeCentre.y - hexagonHalfHeight};
inline constexpr PixelPoint bottomVertex = {cubeCentre.x, cubeCentre.y + cubeRadius};
inline constexpr PixelPoint topVertex = {cubeCentre.x, cubeCentre.y - cubeRadius};

// A point of the empty canvas: above and left of the cube, away from the strip.
inline constexpr PixelPoint emptyCanvas = {20, 20};
static_assert(emptyCanvas.x < upperLeftVertex.x && emptyCanvas.y < topVertex.y && emptyCanvas.x < stripLeft);

// A pixel of the gradient strip, which every frame repaints.
inline constexpr PixelPoint stripPixel = {(stripLeft + stripRight) / 2 - 1, stripTop + 4};

// The panel's template, in dialog units.
inline constexpr int32_t panelUnitsWidth = 102;
inline constexpr int32_t panelUnitsHeight = 341;

inline constexpr PixelPoint Offset(PixelPoint point, int32_t dx, int32_t dy) {
    return {point.x + dx, point.y + dy};
}

}  // namespace test_geometry
