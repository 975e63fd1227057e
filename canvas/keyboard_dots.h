// The keyboard dot of the pick modes, without any window-system call: which
// dot centres of the picture a click picks the dot's own colour at, which of
// them an arrow key moves to, and where the dot goes when the picture changes.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/near_miss.h"
#include "common/levels.h"
#include "common/viewer_model.h"
#include "render/projection.h"
#include "render/traversal.h"

enum class Arrow { Left, Right, Up, Down };

// The colour a click at `at` picks: the pixel there, through the near-miss rule.
template <class ReadPixel>
uint32_t ClickColour(const ViewerModel& m, PixelPoint at, ReadPixel&& read) {
    return PickWithNearMiss(at.x, at.y, m.dotRadius, m.scaled.plainDotRadiusMax, m.scaled.stripLeft, m.cubeCenter, read)
        .colour;
}

// The centres of the frame's dots at which a click picks that dot's colour,
// each once, row by row from the top and left to right in a row. read(x, y)
// gives the packed colour (R in the low byte) of a pixel of the frame as the
// canvas shows it; a click's colour is read through the near-miss rule, as
// picking does. A centre that a later dot covers with another colour, or one
// off the canvas or in the gradient strip, is not pickable.
template <class ReadPixel>
std::vector<PixelPoint> PickableDots(const ViewerModel& m, ReadPixel&& read) {
    const int size = m.scaled.canvasSize;
    const int limit = m.scaled.stripLeft < size ? m.scaled.stripLeft : size;
    // Per pixel: 0 no dot centred there, 1 a dot, 2 a dot whose colour a click there picks.
    std::vector<uint8_t> centres(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    std::vector<uint32_t> picked(centres.size(), 0);
    WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
        const PixelPoint at = SamplePosition(m, a, b, c);
        if (at.x < 0 || at.y < 0 || at.x >= limit || at.y >= size) return;
        const size_t i = static_cast<size_t>(at.y) * static_cast<size_t>(size) + static_cast<size_t>(at.x);
        if (centres[i] == 0) {
            picked[i] = ClickColour(m, at, read);
            centres[i] = 1;
        }
        if (picked[i] == SampleColour(m, a, b, c)) centres[i] = 2;
    });
    std::vector<PixelPoint> dots;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < limit; ++x) {
            if (centres[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] == 2) {
                dots.push_back({x, y});
            }
        }
    }
    return dots;
}

// The pickable dots of a frame, with a map of the canvas for finding them.
class DotMap {
public:
    DotMap() = default;
    DotMap(int size, std::vector<PixelPoint> dots);

    const std::vector<PixelPoint>& Dots() const { return dots_; }
    bool Empty() const { return dots_.empty(); }

    // The index of the dot an arrow key moves to from `from`: of the dots
    // that lie in the arrow's direction (within 45 degrees of it), the
    // nearest ones (up to a quarter farther than the nearest), and of those
    // the most nearly aligned with the arrow; then the nearer, the higher,
    // the further left. -1 when no dot lies that way.
    int Neighbour(PixelPoint from, Arrow arrow) const;

    // The index of the dot nearest to `to`, the higher and then the further
    // left of equally near ones; -1 for no dots.
    int Nearest(PixelPoint to) const;

    // The index of the dot at `at`, or -1.
    int At(PixelPoint at) const;

private:
    int size_ = 0;
    std::vector<PixelPoint> dots_;
    std::vector<int32_t> index_;  // per pixel: the index of the dot there + 1, or 0
};

// The index of the dot nearest to `to` among `dots`, as DotMap::Nearest.
int NearestDot(const std::vector<PixelPoint>& dots, PixelPoint to);

// The dot Home brings the keyboard dot to: the one a click at the centre
// vertex picks, that is the nearest to the centre vertex of the dots of that
// colour, or the nearest of all where no dot has it. -1 for no dots.
template <class ReadPixel>
int CentreDot(const ViewerModel& m, const std::vector<PixelPoint>& dots, ReadPixel&& read) {
    const uint32_t centreColour = ClickColour(m, m.cubeCenter, read);
    std::vector<PixelPoint> ofColour;
    std::vector<int> index;
    for (size_t i = 0; i < dots.size(); ++i) {
        if (ClickColour(m, dots[i], read) != centreColour) continue;
        ofColour.push_back(dots[i]);
        index.push_back(static_cast<int>(i));
    }
    const int nearestOfColour = NearestDot(ofColour, m.cubeCenter);
    return nearestOfColour >= 0 ? index[static_cast<size_t>(nearestOfColour)] : NearestDot(dots, m.cubeCenter);
}

// A place of the picture drawn around fromCentre at fromDpi, at the same
// place of the picture drawn around toCentre at toDpi.
PixelPoint SamePlaceAtScale(PixelPoint at, PixelPoint fromCentre, int fromDpi, PixelPoint toCentre, int toDpi);
