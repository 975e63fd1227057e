#include "canvas/keyboard_dots.h"

#include <algorithm>
#include <utility>

namespace {

struct Offset {
    int64_t along;  // toward the arrow
    int64_t across;
};

// Splits the step between two points into a part along the arrow, positive when `to` lies that
// way, and a signed part across it. y grows downward, so from (10, 10) to (13, 6) Arrow::Up gives
// along 4 and across 3.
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
    std::swap(dots_, dots);
    size_ = size;
    const auto onCanvas = [size](const PixelPoint& dot) {
        return dot.x >= 0 && dot.y >= 0 && dot.x < size && dot.y < size;
    };
    order_.clear();
    rowStart_.clear();
    top_ = 0;
    if (dots_.empty()) {
        rowStart_.push_back(0);
        return;
    }
    // Dots in reading order, all on the canvas, as the search gives them:
    // their rows are mapped in the same pass that checks the order, so that
    // the dots are read once. Every row lies between the first dot's and the
    // last's; a dot beyond the last's row is out of order, and ends the pass
    // before its row is written.
    const PixelPoint* const given = dots_.data();
    const size_t count = dots_.size();
    const PixelPoint first = given[0];
    const PixelPoint last = given[count - 1];
    bool inOrder = onCanvas(first) && onCanvas(last) && first.y <= last.y;
    if (inOrder) {
        top_ = first.y;
        rowStart_.resize(static_cast<size_t>(last.y - top_ + 2));
        int32_t* const starts = rowStart_.data();
        starts[0] = 0;
        int row = top_;
        PixelPoint before = first;
        for (size_t k = 1; k < count; ++k) {
            const PixelPoint dot = given[k];
            if (!onCanvas(dot) || !ReadsBefore(before, dot) || dot.y > last.y) {
                inOrder = false;
                break;
            }
            while (row < dot.y) starts[++row - top_] = static_cast<int32_t>(k);
            before = dot;
        }
        if (inOrder) {
            starts[last.y + 1 - top_] = static_cast<int32_t>(count);
            return;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (onCanvas(dots_[i])) order_.push_back(static_cast<int32_t>(i));
    }
    std::stable_sort(order_.begin(), order_.end(), [this](int32_t i, int32_t j) {
        return ReadsBefore(dots_[static_cast<size_t>(i)], dots_[static_cast<size_t>(j)]);
    });
    // Of two dots at one place, the later is the one there.
    const auto samePlace = [this](int32_t i, int32_t j) {
        const PixelPoint& a = dots_[static_cast<size_t>(i)];
        const PixelPoint& b = dots_[static_cast<size_t>(j)];
        return a.x == b.x && a.y == b.y;
    };
    size_t kept = 0;
    for (size_t k = 0; k < order_.size(); ++k) {
        if (k + 1 < order_.size() && samePlace(order_[k], order_[k + 1])) continue;
        order_[kept++] = order_[k];
    }
    order_.resize(kept);
    rowStart_.clear();
    top_ = 0;
    const int32_t mapped = static_cast<int32_t>(order_.size());
    if (mapped == 0) {
        rowStart_.push_back(0);
        return;
    }
    top_ = dots_[static_cast<size_t>(order_.front())].y;
    const int bottom = dots_[static_cast<size_t>(order_.back())].y + 1;
    rowStart_.resize(static_cast<size_t>(bottom - top_ + 1));
    int row = top_;
    rowStart_[0] = 0;
    for (int32_t k = 0; k < mapped; ++k) {
        const int y = dots_[static_cast<size_t>(order_[static_cast<size_t>(k)])].y;
        while (row < y) rowStart_[static_cast<size_t>(++row - top_)] = k;
    }
    rowStart_[static_cast<size_t>(bottom - top_)] = mapped;
}

void DotMap::Assign(int size, FoundDots& found) {
    std::swap(dots_, found.dots);
    size_ = size;
    order_.clear();
    top_ = 0;
    if (dots_.empty()) {
        rowStart_.assign(1, 0);
        return;
    }
    // The rows from the first dot's to the last's, as the search gave them.
    top_ = dots_.front().y;
    const auto first = found.rowStart.begin() + (top_ - found.top);
    rowStart_.assign(first, first + (dots_.back().y - top_ + 2));
}

int DotMap::At(PixelPoint at) const {
    const int rows = static_cast<int>(rowStart_.size()) - 1;
    if (at.x < 0 || at.x >= size_ || at.y < top_ || at.y >= top_ + rows) return -1;
    const int32_t* const row = &rowStart_[static_cast<size_t>(at.y - top_)];
    // The last dot of the row at or left of at.x.
    int32_t low = row[0], high = row[1];
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (dots_[static_cast<size_t>(IndexInOrder(middle))].x <= at.x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == row[0]) return -1;
    const int index = IndexInOrder(low - 1);
    return dots_[static_cast<size_t>(index)].x == at.x ? index : -1;
}

int DotMap::Neighbour(PixelPoint from, Arrow arrow) const {
    // The dots of the arrow's quarter (within 45 degrees of it), row by row:
    // a dot more than a quarter farther along the arrow than the nearest dot
    // found so far is neither the nearest nor among the nearest, and which
    // of the dots found is chosen does not depend on the order found.
    std::vector<int> found;
    int64_t nearest = -1;
    const auto beyond = [&nearest](int64_t along) { return nearest >= 0 && 16 * along * along > 25 * nearest; };
    const auto take = [&](int32_t k) {
        const int index = IndexInOrder(k);
        found.push_back(index);
        const int64_t d2 = DistanceSquared(from, dots_[static_cast<size_t>(index)]);
        if (nearest < 0 || d2 < nearest) nearest = d2;
    };
    const int rows = static_cast<int>(rowStart_.size()) - 1;
    // Where in reading order row y's first dot at or right of x is, and where the row ends.
    const auto rowFrom = [&](int y, int64_t x, int32_t& end) {
        const int32_t* const row = &rowStart_[static_cast<size_t>(y - top_)];
        int32_t low = row[0], high = row[1];
        end = high;
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (dots_[static_cast<size_t>(IndexInOrder(middle))].x < x) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    };
    const auto xOf = [&](int32_t k) { return static_cast<int64_t>(dots_[static_cast<size_t>(IndexInOrder(k))].x); };
    if (arrow == Arrow::Up || arrow == Arrow::Down) {
        const int step = arrow == Arrow::Up ? -1 : 1;
        for (int64_t along = 1;; ++along) {
            const int64_t y = from.y + step * along;
            // Rows before the dots' first are passed, those after their last end the search.
            if ((step < 0 ? y < top_ : y >= top_ + rows) || beyond(along)) break;
            if (y < top_ || y >= top_ + rows) continue;
            int32_t end = 0;
            for (int32_t k = rowFrom(static_cast<int>(y), from.x - along, end); k < end && xOf(k) <= from.x + along;
                 ++k) {
                take(k);
            }
        }
    } else {
        const bool right = arrow == Arrow::Right;
        // Rows ever farther above and below; a row |t| away holds the
        // quarter's dots from |t| along the arrow on (at least 1).
        for (int64_t t = 0; t <= static_cast<int64_t>(size_) + (from.y < 0 ? -from.y : from.y); ++t) {
            if (beyond(t)) break;
            for (int side = t == 0 ? 1 : 0; side < 2; ++side) {
                const int64_t y = side == 0 ? from.y - t : from.y + t;
                if (y < top_ || y >= top_ + rows) continue;
                const int64_t first = t > 1 ? t : 1;
                int32_t end = 0;
                const int32_t begin = rowFrom(static_cast<int>(y), right ? from.x + first : from.x - first + 1, end);
                if (right) {
                    for (int32_t k = begin; k < end && !beyond(xOf(k) - from.x); ++k) take(k);
                } else {
                    const int32_t rowBegin = rowStart_[static_cast<size_t>(y - top_)];
                    for (int32_t k = begin - 1; k >= rowBegin && !beyond(from.x - xOf(k)); --k) take(k);
                }
            }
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
        // Equal points do not read before each other, so of duplicates the first index stays.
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
