// Composing a frame on the off-screen surface and copying it to the canvas.
#pragma once

#include <windows.h>

#include <cstdint>

// The drawing orders for the current granularity, plotting with samplePlotter.
void DrawSurface();
void DrawHorizontalCut(int32_t level);
void DrawVerticalCut(int32_t level);
void DrawVertexCut(int32_t level);

// fullRedraw set: the whole frame under the wait cursor. Clear: the gradient
// strip over the frame memoryDC holds, then the copy.
void RenderFrame(BYTE fullRedraw);
