#include "render/plot.h"

#include <vector>

#include "app/gdi_guards.h"
#include "app/viewer_state.h"
#include "render/projection.h"

SamplePlotter samplePlotter = PlotSample;

namespace {

// The frame bitmap made by CreateFrameBitmap and its pixels.
HBITMAP frameBitmap = nullptr;
uint32_t* frameBitmapPixels = nullptr;

// Where plotting writes during the current frame; null when memoryDC holds
// another bitmap, in which case nothing is plotted.
uint32_t* framePixels = nullptr;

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

// A COLORREF (red in the low byte) as a 32-bit DIB pixel (blue in the low byte).
inline uint32_t DibPixel(uint32_t colorRef) {
    return ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

// A disc as GDI rasterises it, kept as runs of pixels per row relative to the
// centre: either in the fill colour or on the black outline.
struct DiscRun {
    int dy;
    int dxBegin;
    int dxEnd;
    bool outline;
};

struct DiscStamp {
    int radius = -1;
    std::vector<DiscRun> runs;
};

// Draws the disc once with GDI, in marker colours, and reads back which pixels
// the pen and the brush covered. The Ellipse calls are the ones PlotSample's
// contract names, so the stamp is the exact shape GDI would draw.
DiscStamp RasteriseDisc(int radius) {
    const bool outlined = radius > 4;
    const int margin = 2;
    const int size = 2 * radius + 2 * margin;
    const int centre = radius + margin;
    const COLORREF outside = RGB(255, 0, 0);
    const COLORREF fill = RGB(255, 255, 255);

    DiscStamp stamp;
    stamp.radius = radius;
    BITMAPINFO info = TopDownBitmapInfo(size, size);
    void* bits = nullptr;
    MemoryDC dc(viewer.memoryDC);
    OwnedGdiObject<HBITMAP> bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.get() || !bits) return stamp;
    {
        SelectedObject selectedBitmap(dc.get(), bitmap.get());
        OwnedGdiObject<HBRUSH> outsideBrush(CreateSolidBrush(outside));
        RECT all = {0, 0, size, size};
        FillRect(dc.get(), &all, outsideBrush.get());

        OwnedGdiObject<HBRUSH> fillBrush(CreateSolidBrush(fill));
        OwnedGdiObject<HPEN> fillPen(outlined ? nullptr : CreatePen(PS_SOLID, 0, fill));
        SelectedObject selectedBrush(dc.get(), fillBrush.get());
        SelectedObject selectedPen(dc.get(), outlined ? GetStockObject(BLACK_PEN) : fillPen.get());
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
    static std::vector<DiscStamp> stamps;
    for (const DiscStamp& stamp : stamps) {
        if (stamp.radius == radius) return stamp;
    }
    stamps.push_back(RasteriseDisc(radius));
    return stamps.back();
}

void StampDisc(const DiscStamp& stamp, int x, int y, uint32_t colour) {
    for (const DiscRun& run : stamp.runs) {
        const int row = y + run.dy;
        if (row < 0 || row >= frameSize) continue;
        int begin = x + run.dxBegin;
        int end = x + run.dxEnd;
        if (begin < 0) begin = 0;
        if (end > frameSize) end = frameSize;
        const uint32_t value = run.outline ? 0u : colour;
        uint32_t* line = framePixels + row * frameSize;
        for (int column = begin; column < end; ++column) line[column] = value;
    }
}

}  // namespace

HBITMAP CreateFrameBitmap(HDC reference) {
    BITMAPINFO info = TopDownBitmapInfo(frameSize, frameSize);
    void* bits = nullptr;
    frameBitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    frameBitmapPixels = frameBitmap ? static_cast<uint32_t*>(bits) : nullptr;
    return frameBitmap;
}

void BeginPlotting() {
    // GDI may batch calls; the pixels must be up to date before writing them.
    GdiFlush();
    const bool holdsFrame = frameBitmap && GetCurrentObject(viewer.memoryDC, OBJ_BITMAP) == frameBitmap;
    framePixels = holdsFrame ? frameBitmapPixels : nullptr;
    if (framePixels && viewer.dotRadius > 0) StampForRadius(viewer.dotRadius);
}

void PlotSample(int32_t a, int32_t b, int32_t c) {
    if (!framePixels) return;
    const PixelPoint at = SamplePosition(viewer, a, b, c);
    const uint32_t colour = DibPixel(SampleColor(viewer, a, b, c));
    if (viewer.dotRadius <= 0) {
        if (at.x >= 0 && at.x < frameSize && at.y >= 0 && at.y < frameSize) {
            framePixels[at.y * frameSize + at.x] = colour;
        }
        return;
    }
    StampDisc(StampForRadius(viewer.dotRadius), at.x, at.y, colour);
}
