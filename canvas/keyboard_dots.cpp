#include "canvas/keyboard_dots.h"

#include <algorithm>
#include <utility>

namespace {

struct Offset {
    int64_t along;  // toward the arrow
    int64_t across;
};

Offset OffsetAlong(PixelPoint from, PixelPoint to, Arrow arrow) {
    const int64_t dx = to.x - from.x;
    const int64_t dy = to.y - from.y;
    switch (arrow) {
        case Arrow::Left:
            return {-dx, dy};
        case Arrow::Right:
            return {dx, dy};
        case Arrow::Up:
            return {-dy, dx};
        case Arrow::Down:
        default:
            return {dy, dx};
    }
}

int64_t DistanceSquared(PixelPoint a, PixelPoint b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Of two dots that lie alike on either side of an arrow, the one on the side
// a quarter turn clockwise from it: below for →, left of ↓, above for ←,
// right of ↑. So a dot that lies diagonally from another is the target of
// one of the two arrows next to that diagonal (→ for the one below and
// right), and every dot whose only neighbours lie so is reached.
bool OnClockwiseSide(Offset o, Arrow arrow) {
    return arrow == Arrow::Right || arrow == Arrow::Up ? o.across > 0 : o.across < 0;
}

// Higher first, then further left.
bool ReadsBefore(PixelPoint a, PixelPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

SampleTables::SampleTables(const ViewerModel& m) : centre_(m.cubeCenter), last_(m.granularity - 1) {
    // b - a from -(N - 1) to N - 1; 2c - (a + b) from -2(N - 1) to 2(N - 1),
    // whose half is c - (a + b) / 2 exactly.
    dx_.resize(static_cast<size_t>(2 * last_ + 1));
    for (int d = -last_; d <= last_; ++d) {
        const int32_t x = RoundHalfAwayFromZero(static_cast<double>(d) * m.cellStep * halfRoot3);
        dx_[static_cast<size_t>(d + last_)] = x;
        reachX_ = std::max(reachX_, x < 0 ? -x : x);
    }
    dy_.resize(static_cast<size_t>(4 * last_ + 1));
    for (int k = -2 * last_; k <= 2 * last_; ++k) {
        const int32_t y = RoundHalfAwayFromZero(static_cast<double>(k) * 0.5 * m.cellStep);
        dy_[static_cast<size_t>(k + 2 * last_)] = y;
        reachY_ = std::max(reachY_, y < 0 ? -y : y);
    }
    const bool correction = m.brightnessCorrection != 0;
    const int32_t* corner = cornerColors[m.orientation[7]];
    for (std::vector<uint32_t>& table : packed_) table.assign(static_cast<size_t>(last_ + 1), 0);
    for (int channel = 0; channel < 3; ++channel) {
        int moving = 0;
        int along = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (m.axisVectors[axis][channel] != 0.0) {
                along = axis;
                ++moving;
            }
        }
        if (moving > 1) {
            byAxis_ = false;
            return;
        }
        // The other axes add a zero each, which leaves the sum as it is.
        for (int i = 0; i <= last_; ++i) {
            const double v =
                static_cast<double>(corner[channel]) + static_cast<double>(i) * m.axisVectors[along][channel];
            packed_[along][static_cast<size_t>(i)] |= static_cast<uint32_t>(ChannelToByte(v, correction))
                                                      << (8 * channel);
        }
    }
}

DotMap::DotMap(int size, std::vector<PixelPoint> dots) {
    Assign(size, dots);
}

void DotMap::Assign(int size, std::vector<PixelPoint>& dots) {
    // The old dots' entries cleared: where they are dense, the whole old box at once.
    const size_t oldArea = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (oldArea <= 8 * dots_.size()) {
        std::fill(index_.begin(), index_.begin() + static_cast<std::ptrdiff_t>(oldArea), 0);
    } else {
        for (const PixelPoint& dot : dots_) {
            if (At(dot) >= 0) {
                index_[static_cast<size_t>(dot.y - top_) * static_cast<size_t>(width_) +
                       static_cast<size_t>(dot.x - left_)] = 0;
            }
        }
    }
    std::swap(dots_, dots);
    size_ = size;
    int right = 0, bottom = 0;
    left_ = size, top_ = size;
    for (const PixelPoint& dot : dots_) {
        if (dot.x < 0 || dot.y < 0 || dot.x >= size_ || dot.y >= size_) continue;
        left_ = std::min(left_, dot.x);
        top_ = std::min(top_, dot.y);
        right = std::max(right, dot.x + 1);
        bottom = std::max(bottom, dot.y + 1);
    }
    if (right <= left_) left_ = top_ = right = bottom = 0;
    width_ = right - left_;
    height_ = bottom - top_;
    const size_t area = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Every entry is 0 here: the old dots' own were just cleared.
    if (index_.size() < area) index_.resize(area, 0);
    for (size_t i = 0; i < dots_.size(); ++i) {
        const PixelPoint& dot = dots_[i];
        if (dot.x < 0 || dot.y < 0 || dot.x >= size_ || dot.y >= size_) continue;
        index_[static_cast<size_t>(dot.y - top_) * static_cast<size_t>(width_) + static_cast<size_t>(dot.x - left_)] =
            static_cast<int32_t>(i + 1);
    }
}

int DotMap::At(PixelPoint at) const {
    if (at.x < left_ || at.y < top_ || at.x >= left_ + width_ || at.y >= top_ + height_) return -1;
    return index_[static_cast<size_t>(at.y - top_) * static_cast<size_t>(width_) + static_cast<size_t>(at.x - left_)] -
           1;
}

int DotMap::Neighbour(PixelPoint from, Arrow arrow) const {
    // The dots of the arrow's quarter, by distance along the arrow: once that
    // distance alone is more than a quarter beyond the nearest dot found, no
    // farther one can be among the nearest.
    std::vector<int> found;
    int64_t nearest = -1;
    const bool horizontal = arrow == Arrow::Left || arrow == Arrow::Right;
    const int64_t acrossFrom = horizontal ? from.y : from.x;
    // How far the canvas reaches in the arrow's direction.
    const int64_t reach = arrow == Arrow::Left    ? from.x
                          : arrow == Arrow::Right ? size_ - 1 - from.x
                          : arrow == Arrow::Up    ? from.y
                                                  : size_ - 1 - from.y;
    for (int64_t along = 1; along <= reach; ++along) {
        if (nearest >= 0 && 16 * along * along > 25 * nearest) break;
        const int64_t acrossBegin = std::max<int64_t>(-along, -acrossFrom);
        const int64_t acrossEnd = std::min<int64_t>(along, size_ - 1 - acrossFrom);
        for (int64_t across = acrossBegin; across <= acrossEnd; ++across) {
            int64_t dx = 0, dy = 0;
            switch (arrow) {
                case Arrow::Left:
                    dx = -along, dy = across;
                    break;
                case Arrow::Right:
                    dx = along, dy = across;
                    break;
                case Arrow::Up:
                    dx = across, dy = -along;
                    break;
                case Arrow::Down:
                    dx = across, dy = along;
                    break;
            }
            const int dot = At({static_cast<int32_t>(from.x + dx), static_cast<int32_t>(from.y + dy)});
            if (dot < 0) continue;
            found.push_back(dot);
            const int64_t d2 = dx * dx + dy * dy;
            if (nearest < 0 || d2 < nearest) nearest = d2;
        }
    }
    int best = -1;
    Offset bestOffset = {};
    int64_t bestD2 = 0;
    for (const int i : found) {
        const PixelPoint& dot = dots_[static_cast<size_t>(i)];
        const Offset o = OffsetAlong(from, dot, arrow);
        const int64_t across = o.across < 0 ? -o.across : o.across;
        const int64_t d2 = DistanceSquared(from, dot);
        // Up to a quarter farther than the nearest: 16 d^2 <= 25 nearest^2.
        if (16 * d2 > 25 * nearest) continue;
        if (best >= 0) {
            const int64_t bestAcross = bestOffset.across < 0 ? -bestOffset.across : bestOffset.across;
            // across / along against the best's, without division.
            const int64_t lean = across * bestOffset.along;
            const int64_t bestLean = bestAcross * o.along;
            if (lean > bestLean) continue;
            if (lean == bestLean) {
                if (d2 > bestD2) continue;
                if (d2 == bestD2 && !OnClockwiseSide(o, arrow)) continue;
            }
        }
        best = i;
        bestOffset = o;
        bestD2 = d2;
    }
    return best;
}

int DotMap::Nearest(PixelPoint to) const {
    return NearestDot(dots_, to);
}

int NearestDot(const std::vector<PixelPoint>& dots, PixelPoint to) {
    int best = -1;
    int64_t bestD2 = 0;
    for (size_t i = 0; i < dots.size(); ++i) {
        const int64_t d2 = DistanceSquared(dots[i], to);
        if (best >= 0 && (d2 > bestD2 || (d2 == bestD2 && !ReadsBefore(dots[i], dots[static_cast<size_t>(best)]))))
            continue;
        best = static_cast<int>(i);
        bestD2 = d2;
    }
    return best;
}

PixelPoint SamePlaceAtScale(PixelPoint at, PixelPoint fromCentre, int fromDpi, PixelPoint toCentre, int toDpi) {
    if (fromDpi <= 0) return {toCentre.x + (at.x - fromCentre.x), toCentre.y + (at.y - fromCentre.y)};
    return {toCentre.x + RescaledLength(at.x - fromCentre.x, fromDpi, toDpi),
            toCentre.y + RescaledLength(at.y - fromCentre.y, fromDpi, toDpi)};
}
