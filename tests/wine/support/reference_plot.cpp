/*
 * Draws lattice points into viewer.memoryDC with one set of GDI calls per point, choosing a pixel
 * block, an outlined dot or a larger dot by viewer.dotRadius. ReferencePlotCube passes this
 * routine to WalkCube, which supplies the points.
 */
#include "support/reference_plot.h"

#include <windows.h>

#include "common/viewer_state.h"
#include "render/projection.h"
#include "render/traversal.h"

void ReferencePlotSample(int32_t a, int32_t b, int32_t c) {
    const PixelPoint at = SamplePosition(viewer, a, b, c);
    const COLORREF colour = SampleColour(viewer, a, b, c);
    const int r = viewer.dotRadius;
    HDC dc = viewer.memoryDC;
    if (r <= 0) {
        // Each pixel of the point's block, by itself.
        const PixelPoint size = viewer.pointSize;
        // A block 3 high covers at.y - 1 to at.y + 1; one 2 high covers at.y and at.y + 1.
        for (int y = at.y - (size.y - 1) / 2; y < at.y - (size.y - 1) / 2 + size.y; ++y) {
            for (int x = at.x - (size.x - 1) / 2; x < at.x - (size.x - 1) / 2 + size.x; ++x) SetPixel(dc, x, y, colour);
        }
        return;
    }
    if (r <= viewer.scaled.plainDotRadiusMax) {
        HPEN pen = CreatePen(PS_SOLID, 0, colour);
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ previousPen = SelectObject(dc, pen);
        HGDIOBJ previousBrush = SelectObject(dc, brush);
        Ellipse(dc, at.x - r, at.y - r, at.x + r, at.y + r);
        // The previous objects go back first, since a pen or brush must not be deleted while
        // selected.
        SelectObject(dc, previousPen);
        SelectObject(dc, previousBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        return;
    }
    // Only the brush is replaced here, so the outline is drawn with whatever pen the device
    // context already holds.
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ previousBrush = SelectObject(dc, brush);
    Ellipse(dc, at.x - r, at.y - r, at.x + r, at.y + r);
    SelectObject(dc, previousBrush);
    DeleteObject(brush);
}

void ReferencePlotCube(int cutMode, int32_t level) {
    WalkCube(viewer.granularity, cutMode, level, ReferencePlotSample);
}
