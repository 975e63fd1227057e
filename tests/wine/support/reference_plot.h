// The plotting of one lattice point by the literal per-sample GDI calls: a
// SetPixel, or a pen and brush made, selected, used for one Ellipse and
// deleted again. Slow, but obviously right; the product's fast plotter is
// compared against it pixel for pixel and timed against it.
#pragma once

#include <cstdint>

// Same signature as PlotSample.
void ReferencePlotSample(int32_t a, int32_t b, int32_t c);

// The frame's cube through ReferencePlotSample, point by point in the drawing
// order of the walks: the counterpart of PlotCube for ComposeFrame.
void ReferencePlotCube(int cutMode, int32_t level);
