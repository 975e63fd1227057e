// Composing a frame on the off-screen surface and copying it to the canvas.
#pragma once

#include <windows.h>

#include <cstdint>

// Draws the cube's lattice points into the frame in the drawing order of the
// walks: the surface for uncutLevel, otherwise the cut of cutMode at level.
using CubePlotter = void (*)(int cutMode, int32_t level);

// fullRedraw set: the whole frame under the wait cursor, its dots drawn by
// plotCube. Clear: the gradient strip over the frame memoryDC holds. Either
// way the frame is then copied to the canvas.
void ComposeFrame(BYTE fullRedraw, CubePlotter plotCube);

// The program's frame: ComposeFrame with PlotCube.
void RenderFrame(BYTE fullRedraw);
