// A frame painted as the program paints one, for the tests of what is read
// back from a frame: every point of the walk in its order, a disc of the dot
// radius in the point's colour (round by distance, not GDI's shape, which the
// program reads back from its frame anyway), with a black rim one pixel wide
// where the dots carry an outline, over the light grey of an empty canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/levels.h"
#include "common/viewer_model.h"
#include "render/projection.h"
#include "render/traversal.h"

class PaintedFrame {
public:
    static constexpr uint32_t clear = PackColour(220, 220, 220);

    explicit PaintedFrame(const ViewerModel& m)
        : size_(m.scaled.canvasSize), pixels_(static_cast<size_t>(size_) * static_cast<size_t>(size_), Stored(clear)) {
        const int r = m.dotRadius;
        const bool outlined = r > m.scaled.plainDotRadiusMax;
        WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
            const PixelPoint at = SamplePosition(m, a, b, c);
            const uint32_t colour = SampleColour(m, a, b, c);
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    if (d2 > r * r) continue;
                    Set(at.x + dx, at.y + dy, outlined && d2 > (r - 1) * (r - 1) ? 0u : colour);
                }
            }
        });
    }
    void Set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[static_cast<size_t>(y * size_ + x)] = Stored(colour);
    }
    uint32_t operator()(int x, int y) const { return SwapRedAndBlue(ReadStored(x, y)); }
    // Pixels are kept with red and blue swapped, as the frame's DIB keeps
    // them, so that a search reading them in that form is checked too.
    uint32_t ReadStored(int x, int y) const {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return Stored(clear);
        return pixels_[static_cast<size_t>(y * size_ + x)];
    }
    static constexpr uint32_t Stored(uint32_t packed) { return SwapRedAndBlue(packed); }

private:
    int size_;
    std::vector<uint32_t> pixels_;
};
