#include "render/plot.h"

#include <algorithm>

#include "common/owned.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/frame_layout.h"
#include "render/projection.h"
#include "render/render_room.h"
#include "render/traversal.h"

namespace {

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
    FramePlot& plot = renderRoom.plot;
    for (const DiscStamp& stamp : plot.stamps) {
        if (stamp.radius == radius) return stamp;
    }
    plot.stamps.push_back(RasteriseDisc(radius));
    return plot.stamps.back();
}

void StampDisc(const DiscStamp& stamp, int x, int y, uint32_t colour) {
    uint32_t* const pixels = renderRoom.plot.pixels;
    const FrameSurface& surface = renderRoom.surface;
    const int width = surface.Width();
    const int height = surface.Height();
    const size_t rowPixels = static_cast<size_t>(surface.RowPixels());
    for (const DiscRun& run : stamp.runs) {
        const int row = y + run.dy;
        if (row < 0 || row >= height) continue;
        int begin = x + run.dxBegin;
        int end = x + run.dxEnd;
        if (begin < 0) begin = 0;
        if (end > width) end = width;
        const uint32_t value = run.outline ? 0u : colour;
        uint32_t* line = pixels + static_cast<size_t>(row) * rowPixels;
        for (int column = begin; column < end; ++column) line[column] = value;
    }
}

// A dot of radius 0: pointSize pixels around (x, y) (PointSizeFor), clipped
// to the canvas; the single pixel (x, y) where that is 1 x 1.
void FillPoint(int x, int y, uint32_t colour) {
    const FrameSurface& surface = renderRoom.surface;
    const PixelPoint size = viewer.pointSize;
    const int left = x - (size.x - 1) / 2;
    const int top = y - (size.y - 1) / 2;
    const PixelRect block = ClipRect({left, top, left + size.x, top + size.y}, surface.Width(), surface.Height());
    uint32_t* const pixels = renderRoom.plot.pixels;
    const size_t rowPixels = static_cast<size_t>(surface.RowPixels());
    for (int32_t row = block.top; row < block.bottom; ++row) {
        uint32_t* const line = pixels + static_cast<size_t>(row) * rowPixels;
        for (int32_t column = block.left; column < block.right; ++column) line[column] = colour;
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
    FrameTables& tables = renderRoom.plot.tables;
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

void BeginPlotting() {
    FramePlot& plot = renderRoom.plot;
    FrameTables& tables = plot.tables;
    plot.pixels = FramePixelsToWrite();
    tables.last = -1;
    tables.stamp = nullptr;
    if (!plot.pixels || viewer.granularity < 2) return;
    BuildFrameTables();
    if (viewer.dotRadius > 0) tables.stamp = &StampForRadius(viewer.dotRadius);
}

void PlotSample(int32_t a, int32_t b, int32_t c) {
    const FramePlot& plot = renderRoom.plot;
    const FrameTables& tables = plot.tables;
    if (!plot.pixels) return;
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
        FillPoint(x, y, colour);
        return;
    }
    const DiscStamp& stamp =
        tables.stamp && tables.stamp->radius == viewer.dotRadius ? *tables.stamp : StampForRadius(viewer.dotRadius);
    StampDisc(stamp, x, y, colour);
}

namespace {

// Where the tables' entries for the walk's points are, held by value: the
// tables are in the render room, and a pixel written may be any of their
// entries as far as the compiler can tell, so that the walk would otherwise
// look up where they are again after every pixel.
struct PointTables {
    const int* column;  // by b - a
    const int* row;     // by 2c - (a + b)
    const uint32_t* alongA;
    const uint32_t* alongB;
    const uint32_t* alongC;

    explicit PointTables(const FrameTables& tables)
        : column(tables.column + tables.last),
          row(tables.row + 2 * tables.last),
          alongA(tables.axisColour[0]),
          alongB(tables.axisColour[1]),
          alongC(tables.axisColour[2]) {}
    int X(int a, int b) const { return column[b - a]; }
    int Y(int a, int b, int c) const { return row[2 * c - a - b]; }
    uint32_t Colour(int a, int b, int c) const { return alongA[a] | alongB[b] | alongC[c]; }
};

// The per-point work of PlotSample for a point known to lie on the frame's
// lattice, inlined into the walk: the same pixels, without a call per point.
struct TabledPixelPlot {
    PointTables tables;
    uint32_t* pixels;
    size_t rowPixels;
    uint32_t width;
    uint32_t height;

    void operator()(int a, int b, int c) const {
        const int x = tables.X(a, b);
        const int y = tables.Y(a, b, c);
        if (static_cast<uint32_t>(x) < width && static_cast<uint32_t>(y) < height) {
            pixels[static_cast<size_t>(y) * rowPixels + static_cast<size_t>(x)] = tables.Colour(a, b, c);
        }
    }
};

struct TabledPointPlot {
    void operator()(int a, int b, int c) const {
        const FrameTables& tables = renderRoom.plot.tables;
        const int last = tables.last;
        FillPoint(tables.column[b - a + last], tables.row[2 * c - a - b + 2 * last],
                  tables.axisColour[0][a] | tables.axisColour[1][b] | tables.axisColour[2][c]);
    }
};

// Points of several pixels where every one of the frame's lattice lies wholly
// on the canvas, as at N = 256 at every scale: no clipping per point. Width
// and Height are the block's size where it is known when compiling, else 0
// and the size is read at run time.
template <int Width, int Height>
struct UnclippedPointPlot {
    PointTables tables;
    uint32_t* pixels;
    size_t rowPixels;
    int left;  // of a point's block from its place
    int top;
    int width;
    int height;

    void operator()(int a, int b, int c) const {
        const int x = tables.X(a, b) + left;
        const int y = tables.Y(a, b, c) + top;
        const uint32_t colour = tables.Colour(a, b, c);
        uint32_t* line = pixels + static_cast<size_t>(y) * rowPixels + static_cast<size_t>(x);
        const int rows = Height > 0 ? Height : height;
        const int columns = Width > 0 ? Width : width;
        for (int row = 0; row < rows; ++row, line += rowPixels) {
            for (int column = 0; column < columns; ++column) line[column] = colour;
        }
    }
};

template <int Width, int Height>
void WalkUnclippedPoints(int n, int cutMode, int32_t level, const FrameTables& tables, uint32_t* pixels,
                         const FrameSurface& surface, PixelPoint size) {
    WalkCube(n, cutMode, level,
             UnclippedPointPlot<Width, Height>{PointTables(tables), pixels, static_cast<size_t>(surface.RowPixels()),
                                               -(size.x - 1) / 2, -(size.y - 1) / 2, size.x, size.y});
}

// Whether the blocks of pointSize at every place of the tables lie on the canvas.
bool PointsInsideTheCanvas(const FrameTables& tables, const FrameSurface& surface) {
    const PixelPoint size = viewer.pointSize;
    const int left = -(size.x - 1) / 2, top = -(size.y - 1) / 2;
    const int columns = 2 * tables.last + 1, rows = 4 * tables.last + 1;
    const auto [minX, maxX] = std::minmax_element(tables.column, tables.column + columns);
    const auto [minY, maxY] = std::minmax_element(tables.row, tables.row + rows);
    return *minX + left >= 0 && *maxX + left + size.x <= surface.Width() && *minY + top >= 0 &&
           *maxY + top + size.y <= surface.Height();
}

struct TabledDiscPlot {
    void operator()(int a, int b, int c) const {
        const FrameTables& tables = renderRoom.plot.tables;
        const int last = tables.last;
        StampDisc(*tables.stamp, tables.column[b - a + last], tables.row[2 * c - a - b + 2 * last],
                  tables.axisColour[0][a] | tables.axisColour[1][b] | tables.axisColour[2][c]);
    }
};

}  // namespace

void PlotCube(int cutMode, int32_t level) {
    const FramePlot& plot = renderRoom.plot;
    const FrameTables& tables = plot.tables;
    const int n = viewer.granularity;
    const bool tabled = plot.pixels && tables.last == n - 1 && tables.separableColour &&
                        (viewer.dotRadius <= 0 || (tables.stamp && tables.stamp->radius == viewer.dotRadius));
    if (!tabled) {
        WalkCube(n, cutMode, level, PlotSample);
    } else if (viewer.dotRadius <= 0 && (viewer.pointSize.x != 1 || viewer.pointSize.y != 1)) {
        const FrameSurface& surface = renderRoom.surface;
        const PixelPoint size = viewer.pointSize;
        if (!PointsInsideTheCanvas(tables, surface)) {
            WalkCube(n, cutMode, level, TabledPointPlot{});
        } else if (size.x == 1 && size.y == 2) {
            WalkUnclippedPoints<1, 2>(n, cutMode, level, tables, plot.pixels, surface, size);
        } else if (size.x == 2 && size.y == 2) {
            WalkUnclippedPoints<2, 2>(n, cutMode, level, tables, plot.pixels, surface, size);
        } else if (size.x == 2 && size.y == 3) {
            WalkUnclippedPoints<2, 3>(n, cutMode, level, tables, plot.pixels, surface, size);
        } else {
            WalkUnclippedPoints<0, 0>(n, cutMode, level, tables, plot.pixels, surface, size);
        }
    } else if (viewer.dotRadius <= 0) {
        const FrameSurface& surface = renderRoom.surface;
        if (PointsInsideTheCanvas(tables, surface)) {
            WalkUnclippedPoints<1, 1>(n, cutMode, level, tables, plot.pixels, surface, {1, 1});
            return;
        }
        WalkCube(n, cutMode, level,
                 TabledPixelPlot{PointTables(tables), plot.pixels, static_cast<size_t>(surface.RowPixels()),
                                 static_cast<uint32_t>(surface.Width()), static_cast<uint32_t>(surface.Height())});
    } else {
        WalkCube(n, cutMode, level, TabledDiscPlot{});
    }
}
