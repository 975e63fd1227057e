// Composing a frame on the off-screen surface and copying it to the canvas.
#pragma once

#include <windows.h>

#include <cstdint>

// Draws the cube's lattice points into the frame in the drawing order of the
// walks: the surface for uncutLevel, otherwise the cut of cutMode at level.
using CubePlotter = void (*)(int cutMode, int32_t level);

// What a redraw draws before the frame is copied to the canvas.
enum class FrameRedraw {
    Full,       // the whole frame under the wait cursor
    StripOnly,  // the gradient strip over the frame memoryDC holds
};

// Draws the frame as `redraw` says, the cube's dots by plotCube, and copies
// it to the canvas.
void ComposeFrame(FrameRedraw redraw, CubePlotter plotCube);

// Called after every frame has reached the canvas, with the kind of redraw:
// what is drawn over the frame on the canvas (never into the frame itself)
// is drawn again there. Null for nothing.
using FrameOverlay = void (*)(FrameRedraw redraw);
void SetFrameOverlay(FrameOverlay overlay);

// The program's frame: ComposeFrame with PlotCube.
void RenderFrame(FrameRedraw redraw);
