#include "render/plot.h"

#include "common/owned.h"
#include "common/viewer_state.h"
#include "render/projection.h"
#include "render/traversal.h"

namespace {

// A COLORREF (red in the low byte) as a 32-bit DIB pixel (blue in the low byte).
inline uint32_t DibPixel(uint32_t colorRef) {
    return SwapRedAndBlue(colorRef);
}

// Draws the disc once with GDI, in marker colours, and reads back which pixels
// the pen and the brush covered: the same Ellipse call, pen and brush as a dot
// of that radius drawn with GDI, so the stamp is exactly the shape GDI draws.
DiscStamp RasteriseDisc(int radius) {
    const bool outlined = radius > viewer.scaled.plainDotRadiusMax;
    const int margin = 2;
    const int size = 2 * radius + 2 * margin;
    const int centre = radius + margin;
    const COLORREF outside = RGB(255, 0, 0);
    const COLORREF fill = RGB(255, 255, 255);

    DiscStamp stamp;
    stamp.radius = radius;
    BITMAPINFO info = TopDownBitmapInfo(size, size);
    void* bits = nullptr;
    MemoryDC dc(CreateCompatibleDC(viewer.memoryDC));
    OwnedGdiObject<HBITMAP> bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.get() || !bits) return stamp;
    {
        const SelectedObject selectedBitmap = Select(dc.get(), bitmap.get());
        OwnedGdiObject<HBRUSH> outsideBrush(CreateSolidBrush(outside));
        RECT all = {0, 0, size, size};
        FillRect(dc.get(), &all, outsideBrush.get());

        OwnedGdiObject<HBRUSH> fillBrush(CreateSolidBrush(fill));
        OwnedGdiObject<HPEN> fillPen(outlined ? nullptr : CreatePen(PS_SOLID, 0, fill));
        const SelectedObject selectedBrush = Select(dc.get(), fillBrush.get());
        const SelectedObject selectedPen = Select(dc.get(), outlined ? GetStockObject(BLACK_PEN) : fillPen.get());
        Ellipse(dc.get(), centre - radius, centre - radius, centre + radius, centre + radius);
        GdiFlush();

        const uint32_t* pixels = static_cast<const uint32_t*>(bits);
        const uint32_t outsidePixel = DibPixel(outside);
        const uint32_t fillPixel = DibPixel(fill);
        for (int row = 0; row < size; ++row) {
            int column = 0;
            while (column < size) {
                uint32_t kind = pixels[row * size + column] & 0xFFFFFFu;
                int end = column + 1;
                while (end < size && (pixels[row * size + end] & 0xFFFFFFu) == kind) ++end;
                if (kind != outsidePixel) {
                    stamp.runs.push_back({row - centre, column - centre, end - centre, kind != fillPixel});
                }
                column = end;
            }
        }
    }
    return stamp;
}

const DiscStamp& StampForRadius(int radius) {
    FrameSurface& frame = viewer.frame;
    for (const DiscStamp& stamp : frame.stamps) {
        if (stamp.radius == radius) return stamp;
    }
    frame.stamps.push_back(RasteriseDisc(radius));
    return frame.stamps.back();
}

void StampDisc(const DiscStamp& stamp, int x, int y, uint32_t colour) {
    uint32_t* const pixels = viewer.frame.plotPixels;
    const int size = viewer.frame.size;
    for (const DiscRun& run : stamp.runs) {
        const int row = y + run.dy;
        if (row < 0 || row >= size) continue;
        int begin = x + run.dxBegin;
        int end = x + run.dxEnd;
        if (begin < 0) begin = 0;
        if (end > size) end = size;
        const uint32_t value = run.outline ? 0u : colour;
        uint32_t* line = pixels + row * size;
        for (int column = begin; column < end; ++column) line[column] = value;
    }
}

// Positions and colours of the current frame's lattice, worked out once per
// frame with the very expressions SamplePosition and SampleColour evaluate, so
// that a table entry is bit for bit the value the per-sample call would give.
//
// x depends on b - a only and y on 2c - (a + b) only (c - (a + b) * 0.5 is
// exact in doubles), so one column offset per b - a and one row offset per
// 2c - (a + b) cover the lattice. For the colour, each channel of a cube
// symmetry changes along one axis at most: its value at (a, b, c) is the
// value at that axis's coordinate with the other two at 0, plus products
// that are exactly zero, which change at most the sign of a zero and never
// the byte. So each axis gets a table of the channel bytes it carries,
// already in their DIB places, and a dot's pixel is the three entries or'ed.
// Axis vectors with a channel that changes along two axes (no symmetry) fall
// back to SampleColour.

// The DIB shift of each COLORREF channel: red 16, green 8, blue 0.
constexpr int dibShift[3] = {16, 8, 0};

void BuildFrameTables() {
    FrameTables& tables = viewer.frame.tables;
    const int last = viewer.granularity - 1;
    if (last + 1 > tabledPoints) return;
    tables.last = last;
    for (int d = -last; d <= last; ++d) {
        const double dx = static_cast<double>(d) * viewer.cellStep * halfRoot3;
        tables.column[static_cast<size_t>(d + last)] = viewer.cubeCenter.x + RoundHalfAwayFromZero(dx);
    }
    for (int k = -2 * last; k <= 2 * last; ++k) {
        const double dy = (static_cast<double>(k) * 0.5) * viewer.cellStep;
        tables.row[static_cast<size_t>(k + 2 * last)] = viewer.cubeCenter.y + RoundHalfAwayFromZero(dy);
    }

    // The axis each channel changes along; channels that change along none
    // go with axis a.
    int channelAxis[3] = {0, 0, 0};
    tables.separableColour = true;
    for (int channel = 0; channel < 3; ++channel) {
        int changing = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (viewer.axisVectors[axis][channel] != 0.0) {
                channelAxis[channel] = axis;
                ++changing;
            }
        }
        if (changing > 1) tables.separableColour = false;
    }
    if (!tables.separableColour) return;
    const bool correction = viewer.brightnessCorrection != 0;
    for (int axis = 0; axis < 3; ++axis) {
        uint32_t* colours = tables.axisColour[axis];
        for (int t = 0; t <= last; ++t) colours[t] = 0u;
        for (int t = 0; t <= last; ++t) {
            const int at[3] = {axis == 0 ? t : 0, axis == 1 ? t : 0, axis == 2 ? t : 0};
            for (int channel = 0; channel < 3; ++channel) {
                if (channelAxis[channel] != axis) continue;
                const double v = SampleChannelValue(viewer, at[0], at[1], at[2], channel);
                colours[t] |= static_cast<uint32_t>(ChannelToByte(v, correction)) << dibShift[channel];
            }
        }
    }
}

}  // namespace

BITMAPINFO TopDownBitmapInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void CreateFrameSurface(HDC canvasDC) {
    FrameSurface& frame = viewer.frame;
    viewer.memoryDC = CreateCompatibleDC(canvasDC);
    frame.size = viewer.scaled.canvasSize;
    BITMAPINFO info = TopDownBitmapInfo(frame.size, frame.size);
    void* bits = nullptr;
    frame.bitmap = CreateDIBSection(canvasDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    frame.pixels = frame.bitmap ? static_cast<uint32_t*>(bits) : nullptr;
    viewer.savedBitmap = static_cast<HBITMAP>(SelectObject(viewer.memoryDC, frame.bitmap));
}

void ReleaseFrameSurface() {
    DeleteObject(SelectObject(viewer.memoryDC, viewer.savedBitmap));
    DeleteDC(viewer.memoryDC);
    viewer.memoryDC = nullptr;
    viewer.frame = FrameSurface{};
}

void BeginPlotting() {
    FrameSurface& frame = viewer.frame;
    FrameTables& tables = frame.tables;
    // GDI may batch calls; the pixels must be up to date before writing them.
    GdiFlush();
    const bool holdsFrame = frame.bitmap && GetCurrentObject(viewer.memoryDC, OBJ_BITMAP) == frame.bitmap;
    frame.plotPixels = holdsFrame ? frame.pixels : nullptr;
    tables.last = -1;
    tables.stamp = nullptr;
    if (!frame.plotPixels || viewer.granularity < 2) return;
    BuildFrameTables();
    if (viewer.dotRadius > 0) tables.stamp = &StampForRadius(viewer.dotRadius);
}

void PlotSample(int32_t a, int32_t b, int32_t c) {
    const FrameSurface& frame = viewer.frame;
    const FrameTables& tables = frame.tables;
    if (!frame.plotPixels) return;
    const int last = tables.last;
    const bool onLattice = last >= 0 && static_cast<uint32_t>(a) <= static_cast<uint32_t>(last) &&
                           static_cast<uint32_t>(b) <= static_cast<uint32_t>(last) &&
                           static_cast<uint32_t>(c) <= static_cast<uint32_t>(last);
    int x, y;
    uint32_t colour;
    if (onLattice) {
        x = tables.column[b - a + last];
        y = tables.row[2 * c - a - b + 2 * last];
        colour = tables.separableColour ? tables.axisColour[0][a] | tables.axisColour[1][b] | tables.axisColour[2][c]
                                        : DibPixel(SampleColour(viewer, a, b, c));
    } else {
        // Not a point of the frame's lattice: worked out directly.
        const PixelPoint at = SamplePosition(viewer, a, b, c);
        x = at.x;
        y = at.y;
        colour = DibPixel(SampleColour(viewer, a, b, c));
    }
    if (viewer.dotRadius <= 0) {
        const uint32_t size = static_cast<uint32_t>(frame.size);
        if (static_cast<uint32_t>(x) < size && static_cast<uint32_t>(y) < size) {
            frame.plotPixels[y * frame.size + x] = colour;
        }
        return;
    }
    const DiscStamp& stamp =
        tables.stamp && tables.stamp->radius == viewer.dotRadius ? *tables.stamp : StampForRadius(viewer.dotRadius);
    StampDisc(stamp, x, y, colour);
}

namespace {

// The per-point work of PlotSample for a point known to lie on the frame's
// lattice, inlined into the walk: the same pixels, without a call per point.
struct TabledPixelPlot {
    void operator()(int a, int b, int c) const {
        const FrameTables& tables = viewer.frame.tables;
        const int last = tables.last;
        const int x = tables.column[b - a + last];
        const int y = tables.row[2 * c - a - b + 2 * last];
        const uint32_t size = static_cast<uint32_t>(viewer.frame.size);
        if (static_cast<uint32_t>(x) < size && static_cast<uint32_t>(y) < size) {
            viewer.frame.plotPixels[y * viewer.frame.size + x] =
                tables.axisColour[0][a] | tables.axisColour[1][b] | tables.axisColour[2][c];
        }
    }
};

struct TabledDiscPlot {
    void operator()(int a, int b, int c) const {
        const FrameTables& tables = viewer.frame.tables;
        const int last = tables.last;
        StampDisc(*tables.stamp, tables.column[b - a + last], tables.row[2 * c - a - b + 2 * last],
                  tables.axisColour[0][a] | tables.axisColour[1][b] | tables.axisColour[2][c]);
    }
};

}  // namespace

void PlotCube(int cutMode, int32_t level) {
    const FrameSurface& frame = viewer.frame;
    const FrameTables& tables = frame.tables;
    const int n = viewer.granularity;
    const bool tabled = frame.plotPixels && tables.last == n - 1 && tables.separableColour &&
                        (viewer.dotRadius <= 0 || (tables.stamp && tables.stamp->radius == viewer.dotRadius));
    if (!tabled) {
        WalkCube(n, cutMode, level, PlotSample);
    } else if (viewer.dotRadius <= 0) {
        WalkCube(n, cutMode, level, TabledPixelPlot{});
    } else {
        WalkCube(n, cutMode, level, TabledDiscPlot{});
    }
}
