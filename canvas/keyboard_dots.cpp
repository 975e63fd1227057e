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

// Higher first, then further left.
bool ReadsBefore(PixelPoint a, PixelPoint b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

}  // namespace

DotMap::DotMap(int size, std::vector<PixelPoint> dots)
    : size_(size), dots_(std::move(dots)), index_(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {
    for (size_t i = 0; i < dots_.size(); ++i) {
        const PixelPoint& dot = dots_[i];
        if (dot.x < 0 || dot.y < 0 || dot.x >= size_ || dot.y >= size_) continue;
        index_[static_cast<size_t>(dot.y) * static_cast<size_t>(size_) + static_cast<size_t>(dot.x)] =
            static_cast<int32_t>(i + 1);
    }
}

int DotMap::At(PixelPoint at) const {
    if (at.x < 0 || at.y < 0 || at.x >= size_ || at.y >= size_) return -1;
    return index_[static_cast<size_t>(at.y) * static_cast<size_t>(size_) + static_cast<size_t>(at.x)] - 1;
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
                if (d2 == bestD2 && !ReadsBefore(dot, dots_[static_cast<size_t>(best)])) continue;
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
