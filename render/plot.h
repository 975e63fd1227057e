// Plotting lattice samples into the off-screen frame.
#pragma once

#include <windows.h>

#include <cstdint>

#include "render/frame_surface.h"

// Readies direct plotting into memoryDC's bitmap and works out the frame's
// dot positions and colours from the current state; ComposeFrame calls it
// after the GDI drawing under the dots and before the first sample. Samples
// plotted after a change of granularity, orientation, brightness or centre
// need a new call first.
void BeginPlotting();

// One lattice point as a pixel or a disc of its colour. Pixel for pixel what
// SetPixel, or Ellipse with a pen and brush of the colour (radius 1 to 4), or
// Ellipse with a brush of the colour and the default black pen (above 4) draw.
// Points off the frame's lattice are worked out directly.
void PlotSample(int32_t a, int32_t b, int32_t c);

// The frame's cube for ComposeFrame: the surface for uncutLevel, otherwise
// the cut of cutMode at level, in the drawing order of the walks. The same
// pixels as handing every point to PlotSample, with the per-point work
// inlined into the walk.
void PlotCube(int cutMode, int32_t level);
