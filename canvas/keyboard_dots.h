// The keyboard dot of the pick modes, without any window-system call: which
// dot centres of the picture a click picks the dot's own colour at, which of
// them an arrow key moves to, and where the dot goes when the picture changes.
#pragma once

#include <algorithm>
#include <cstddef>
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

// SamplePosition and SampleColour of the current picture as tables: the same
// pixels and the same packed colours, each looked up rather than worked out.
// The offsets of a position depend on b - a and on 2c - (a + b) only, and in
// every turn of the cube each channel changes along one axis only; a channel
// that changes along more (no turn gives one) is worked out as SampleColour does.
class SampleTables {
public:
    explicit SampleTables(const ViewerModel& m);

    PixelPoint Position(int a, int b, int c) const {
        return {centre_.x + dx_[static_cast<size_t>(b - a + last_)],
                centre_.y + dy_[static_cast<size_t>(2 * c - (a + b) + 2 * last_)]};
    }
    uint32_t Colour(const ViewerModel& m, int a, int b, int c) const {
        if (!byAxis_) return SampleColour(m, a, b, c);
        return packed_[0][static_cast<size_t>(a)] | packed_[1][static_cast<size_t>(b)] |
               packed_[2][static_cast<size_t>(c)];
    }
    // How far any position lies from the cube's centre, across and down.
    int ReachX() const { return reachX_; }
    int ReachY() const { return reachY_; }

private:
    PixelPoint centre_;
    int last_;  // N - 1
    std::vector<int32_t> dx_, dy_;
    int reachX_ = 0, reachY_ = 0;
    bool byAxis_ = true;
    // Per axis and coordinate: the bytes of the channels that change along
    // that axis, in their places of the packed colour; the channels that
    // change along none ride with axis a.
    std::vector<uint32_t> packed_[3];
};

// Finds the centres of the frame's dots at which a click picks that dot's
// colour, each once, row by row from the top and left to right in a row.
// read(x, y) gives the packed colour (R in the low byte) of a pixel of the
// frame as the canvas shows it; a click's colour is read through the
// near-miss rule, as picking does. A centre that a later dot covers with
// another colour, or one off the canvas or in the gradient strip, is not
// pickable. Its scratch space covers the cube's bounding box only and is
// kept from one search to the next.
class PickableDotFinder {
public:
    template <class ReadPixel>
    void Find(const ViewerModel& m, ReadPixel&& read, std::vector<PixelPoint>& dots);

private:
    // Per pixel of the box: 1 for a dot centred there, 3 for one whose
    // colour a click there picks, 0 for none; and the colour a click there
    // picks, once a dot is centred there. A byte a pixel keeps the marks in
    // the processor's nearest caches.
    std::vector<uint8_t> marks_;
    std::vector<uint32_t> picked_;
};

template <class ReadPixel>
void PickableDotFinder::Find(const ViewerModel& m, ReadPixel&& read, std::vector<PixelPoint>& dots) {
    dots.clear();
    const SampleTables tables(m);
    const int size = m.scaled.canvasSize;
    const int limit = m.scaled.stripLeft < size ? m.scaled.stripLeft : size;
    const int left = m.cubeCenter.x - tables.ReachX() > 0 ? m.cubeCenter.x - tables.ReachX() : 0;
    const int top = m.cubeCenter.y - tables.ReachY() > 0 ? m.cubeCenter.y - tables.ReachY() : 0;
    const int right = m.cubeCenter.x + tables.ReachX() + 1 < limit ? m.cubeCenter.x + tables.ReachX() + 1 : limit;
    const int bottom = m.cubeCenter.y + tables.ReachY() + 1 < size ? m.cubeCenter.y + tables.ReachY() + 1 : size;
    if (right <= left || bottom <= top) return;
    const size_t width = static_cast<size_t>(right - left);
    const size_t area = width * static_cast<size_t>(bottom - top);
    if (marks_.size() < area) {
        marks_.resize(area);
        picked_.resize(area);
    }
    std::fill(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(area), uint8_t{0});
    constexpr uint8_t centred = 1;
    constexpr uint8_t pickable = 3;
    WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [&](int a, int b, int c) {
        const PixelPoint at = tables.Position(a, b, c);
        if (at.x < left || at.y < top || at.x >= right || at.y >= bottom) return;
        const size_t i = static_cast<size_t>(at.y - top) * width + static_cast<size_t>(at.x - left);
        uint8_t mark = marks_[i];
        if (mark == 0) {
            picked_[i] = ClickColour(m, at, read);
            mark = centred;
        }
        // Once pickable, a pixel stays so, whatever colour a later dot there has.
        marks_[i] = static_cast<uint8_t>(mark | (picked_[i] == tables.Colour(m, a, b, c) ? 2u : 0u));
    });
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = &marks_[static_cast<size_t>(y - top) * width];
        for (int x = left; x < right; ++x) {
            if (row[x - left] == pickable) dots.push_back({x, y});
        }
    }
}

// The pickable dots of a frame, as PickableDotFinder finds them.
template <class ReadPixel>
std::vector<PixelPoint> PickableDots(const ViewerModel& m, ReadPixel&& read) {
    PickableDotFinder finder;
    std::vector<PixelPoint> dots;
    finder.Find(m, read, dots);
    return dots;
}

// The pickable dots of a frame, with a map of the canvas for finding them.
class DotMap {
public:
    DotMap() = default;
    DotMap(int size, std::vector<PixelPoint> dots);

    // The map of `dots` on a canvas of `size`, made in the storage of the map
    // it was: `dots` becomes the map's own, and gets the storage of the dots
    // the map had, to be filled anew for the next one.
    void Assign(int size, std::vector<PixelPoint>& dots);

    const std::vector<PixelPoint>& Dots() const { return dots_; }
    bool Empty() const { return dots_.empty(); }

    // The index of the dot an arrow key moves to from `from`: of the dots
    // that lie in the arrow's direction (within 45 degrees of it), the
    // nearest ones (up to a quarter farther than the nearest), and of those
    // the most nearly aligned with the arrow; then the nearer; then the one
    // on the side a quarter turn clockwise from the arrow. -1 when no dot
    // lies that way.
    int Neighbour(PixelPoint from, Arrow arrow) const;

    // The index of the dot nearest to `to`, the higher and then the further
    // left of equally near ones; -1 for no dots.
    int Nearest(PixelPoint to) const;

    // The index of the dot at `at`, or -1.
    int At(PixelPoint at) const;

private:
    int size_ = 0;
    std::vector<PixelPoint> dots_;
    // Per pixel of the dots' bounding box, `left_` and `top_` at its corner:
    // the index of the dot there + 1, or 0. Only the dots' own entries are
    // ever set, so that a new map clears only those of the old one.
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<int32_t> index_;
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
