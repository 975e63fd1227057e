// The keyboard dot of the pick modes, without any window-system call: which
// dot centres of the picture a click picks the dot's own colour at, which of
// them an arrow key moves to, and where the dot goes when the picture changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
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
    // How far a point lies from the cube's centre across for b - a = d, and
    // down for 2c - (a + b) = k.
    int AcrossOf(int d) const { return dx_[static_cast<size_t>(d + last_)]; }
    int DownOf(int k) const { return dy_[static_cast<size_t>(k + 2 * last_)]; }
    // Whether Colour is the three axis tables' entries or'ed, and each
    // axis's table, by the coordinate along it.
    bool ByAxis() const { return byAxis_; }
    const uint32_t* AxisColours(int axis) const { return packed_[static_cast<size_t>(axis)].data(); }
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

// A reader of pixels as a walk over many of them holds it: a copy where the
// reader is a few values (as the frame's reader is, a pointer and sizes), so
// that they stay in registers, which a pixel written through a pointer
// would otherwise make the compiler read again; else a pointer to it.
template <class Reader, bool = std::is_trivially_copyable_v<Reader> && (sizeof(Reader) <= 4 * sizeof(void*))>
struct HeldReader {
    Reader reader;
    explicit HeldReader(const Reader& read) : reader(read) {}
    uint32_t operator()(int x, int y) const { return reader(x, y); }
    uint32_t ReadStored(int x, int y) const { return reader.ReadStored(x, y); }
};
template <class Reader>
struct HeldReader<Reader, false> {
    const Reader* reader;
    explicit HeldReader(const Reader& read) : reader(&read) {}
    uint32_t operator()(int x, int y) const { return (*reader)(x, y); }
    uint32_t ReadStored(int x, int y) const { return reader->ReadStored(x, y); }
};

// Whether a reader also reads a pixel as its frame stores it: ReadStored(x,
// y) is Stored(c) exactly where read(x, y) is the packed colour c, so that a
// search compares stored pixels with colours turned once into that form,
// rather than turning every pixel it reads into a packed colour.
template <class Reader, class = void>
struct ReadsStored : std::false_type {};
template <class Reader>
struct ReadsStored<Reader,
                   std::void_t<decltype(std::declval<const Reader&>().ReadStored(0, 0)), decltype(Reader::Stored(0u))>>
    : std::true_type {};

// Dots as a search finds them, all on the canvas in reading order (row by
// row from the top, left to right in a row), with where each row's dots
// begin: rowStart[y - top] for the rows from top on, and one entry more for
// where the last row's dots end.
struct FoundDots {
    std::vector<PixelPoint> dots;
    int top = 0;
    std::vector<int32_t> rowStart;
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
    void Find(const ViewerModel& m, ReadPixel&& read, FoundDots& found);
    // The dots alone.
    template <class ReadPixel>
    void Find(const ViewerModel& m, ReadPixel&& read, std::vector<PixelPoint>& dots) {
        found_.dots.swap(dots);
        Find(m, read, found_);
        dots.swap(found_.dots);
    }

private:
    // Where the walk's points outnumber the box's pixels, as at N = 256 at
    // 100 %, most pixels are the centre of several points, and the frame is
    // read once per pixel: per pixel of the box, noDot where no point is
    // centred; while the points are walked, the colour of the last one
    // centred there, the one drawn over the others; then `pickable` where a
    // click picks the colour of a point centred there, or `undecided` with
    // the colour a click picks where that is not the last point's colour and
    // may be an earlier one's.
    static constexpr uint32_t noDot = 0xFFFFFFFFu;
    static constexpr uint32_t pickable = 0x02000000u;
    static constexpr uint32_t undecided = 0x01000000u;
    std::vector<uint32_t> pixels_;
    // Elsewhere most pixels are the centre of one point at most, and a byte
    // a pixel is read and written as the points are walked: 1 where a click
    // picks the colour of a point centred there, else 0; the frame is read
    // for each point on a pixel not yet marked.
    enum class Mark : uint8_t { none = 0, pickable = 1 };
    std::vector<Mark> marks_;
    // Per b - a, the column of the box a point is in; per 2c - (a + b), its
    // row; -1 outside the box.
    std::vector<int32_t> columns_, rows_;
    // The three axis tables of colours in the form the frame stores them.
    std::vector<uint32_t> storedColours_[3];
    FoundDots found_;  // for the search of the dots alone
};

template <class ReadPixel>
void PickableDotFinder::Find(const ViewerModel& m, ReadPixel&& read, FoundDots& found) {
    std::vector<PixelPoint>& dots = found.dots;
    std::vector<int32_t>& rowStart = found.rowStart;
    const SampleTables tables(m);
    const int size = m.scaled.canvasSize;
    const int limit = m.scaled.stripLeft < size ? m.scaled.stripLeft : size;
    const int left = m.cubeCenter.x - tables.ReachX() > 0 ? m.cubeCenter.x - tables.ReachX() : 0;
    const int top = m.cubeCenter.y - tables.ReachY() > 0 ? m.cubeCenter.y - tables.ReachY() : 0;
    const int right = m.cubeCenter.x + tables.ReachX() + 1 < limit ? m.cubeCenter.x + tables.ReachX() + 1 : limit;
    const int bottom = m.cubeCenter.y + tables.ReachY() + 1 < size ? m.cubeCenter.y + tables.ReachY() + 1 : size;
    found.top = top;
    if (right <= left || bottom <= top) {
        dots.clear();
        rowStart.assign(1, 0);
        return;
    }
    rowStart.resize(static_cast<size_t>(bottom - top + 1));
    const int width = right - left;
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(bottom - top);
    // Where in the box each b - a puts a point across and each 2c - (a + b)
    // down, -1 outside it.
    const int last = m.granularity - 1;
    columns_.resize(static_cast<size_t>(2 * last + 1));
    for (int d = -last; d <= last; ++d) {
        const int x = m.cubeCenter.x + tables.AcrossOf(d);
        columns_[static_cast<size_t>(d + last)] = x >= left && x < right ? x - left : -1;
    }
    rows_.resize(static_cast<size_t>(4 * last + 1));
    for (int k = -2 * last; k <= 2 * last; ++k) {
        const int y = m.cubeCenter.y + tables.DownOf(k);
        rows_[static_cast<size_t>(k + 2 * last)] = y >= top && y < bottom ? y - top : -1;
    }
    const int32_t* const columns = columns_.data() + last;
    const int32_t* const rows = rows_.data() + 2 * last;
    const bool outlined = m.dotRadius > m.scaled.plainDotRadiusMax;
    using Reader = std::remove_cv_t<std::remove_reference_t<ReadPixel>>;
    const HeldReader<Reader> held(read);
    // Plain dots of a frame read in its stored form are searched in that
    // form: the colours the walk hands on, the last colours noted and the
    // clicks read. Outlined dots are read through the near-miss rule, in
    // packed colours.
    constexpr bool readsStored = ReadsStored<Reader>::value;
    const bool inStoredForm = readsStored && !outlined;
    const auto inForm = [inStoredForm](uint32_t packed) {
        if constexpr (readsStored) return inStoredForm ? Reader::Stored(packed) : packed;
        return packed;
    };
    // Hands `use` the reading of a click: through the near-miss rule for
    // outlined dots, else the pixel itself, in the frame's stored form where
    // the reader has one. A walk or scan is compiled once for each reading,
    // so that its step stays small enough to be compiled into it.
    const auto withClick = [&](auto&& use) {
        if (outlined) {
            use([&](int x, int y) { return ClickColour(m, {x, y}, read); });
        } else if constexpr (readsStored) {
            use([held](int x, int y) { return held.ReadStored(x, y); });
        } else {
            use(held);
        }
    };
    const uint32_t* along[3] = {tables.AxisColours(0), tables.AxisColours(1), tables.AxisColours(2)};
    if (inStoredForm && tables.ByAxis()) {
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<uint32_t>& stored = storedColours_[axis];
            stored.assign(along[axis], along[axis] + m.granularity);
            for (uint32_t& colour : stored) colour = inForm(colour);
            along[axis] = stored.data();
        }
    }
    // Each point of the walk inside the box, in the walk's order: its column
    // and row in the box and its colour. The tables' pointers and the step
    // are copied into the walk's step, so that each value it reads is one
    // load at most.
    const auto walkBox = [&](auto&& step) {
        if (tables.ByAxis()) {
            const uint32_t* const alongA = along[0];
            const uint32_t* const alongB = along[1];
            const uint32_t* const alongC = along[2];
            WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [=](int a, int b, int c) {
                const int32_t column = columns[b - a];
                const int32_t row = rows[2 * c - (a + b)];
                if ((column | row) < 0) return;
                step(column, row, alongA[a] | alongB[b] | alongC[c]);
            });
        } else {
            WalkCube(m.granularity, m.cutMode, ShownCutLevel(m), [=, &step, &m, &tables](int a, int b, int c) {
                const int32_t column = columns[b - a];
                const int32_t row = rows[2 * c - (a + b)];
                if ((column | row) < 0) return;
                step(column, row, inForm(tables.Colour(m, a, b, c)));
            });
        }
    };
    const size_t stride = static_cast<size_t>(width);
    const int64_t points = 3 * static_cast<int64_t>(m.granularity) * (m.granularity - 1) + 1;  // of the surface
    if (points <= static_cast<int64_t>(area)) {
        if (marks_.size() < area) marks_.resize(area);
        Mark* const marks = marks_.data();
        std::fill(marks, marks + area, Mark::none);
        // Once pickable, a pixel stays so, whatever colour a later point
        // there has: the frame is read for each point on a pixel not yet marked.
        // The step holds copies of what it reads, not references, so that
        // each is one load where the walk's values do not fit in registers.
        size_t count = 0;
        size_t* const counted = &count;
        const auto markWalk = [&](auto&& click) {
            walkBox([marks, stride, left, top, click, counted](int32_t column, int32_t row, uint32_t colour) {
                Mark& mark = marks[static_cast<size_t>(row) * stride + static_cast<size_t>(column)];
                if (mark != Mark::none) return;
                if (click(left + column, top + row) == colour) {
                    mark = Mark::pickable;
                    ++*counted;
                }
            });
        };
        withClick(markWalk);
        // Every pixel of the box written out and kept where it is marked,
        // without a branch: one place more than the dots for the write after
        // the last. Only places beyond the dots' storage so far are set when
        // it grows. Eight pixels none of which is marked are passed at once.
        dots.resize(count + 1);
        PixelPoint* const firstDot = dots.data();
        PixelPoint* out = firstDot;
        for (int y = top; y < bottom; ++y) {
            rowStart[static_cast<size_t>(y - top)] = static_cast<int32_t>(out - firstDot);
            const Mark* const row = &marks[static_cast<size_t>(y - top) * stride];
            int column = 0;
            for (; column + 8 <= width; column += 8) {
                uint32_t eight[2];
                std::memcpy(eight, row + column, sizeof eight);
                if ((eight[0] | eight[1]) == 0) continue;
                for (int i = column; i < column + 8; ++i) {
                    out->x = left + i;
                    out->y = y;
                    out += static_cast<uint8_t>(row[i]);
                }
            }
            for (; column < width; ++column) {
                out->x = left + column;
                out->y = y;
                out += static_cast<uint8_t>(row[column]);
            }
        }
        dots.resize(count);
        rowStart[static_cast<size_t>(bottom - top)] = static_cast<int32_t>(count);
        return;
    }
    if (pixels_.size() < area) pixels_.resize(area);
    uint32_t* const pixels = pixels_.data();
    std::fill(pixels, pixels + area, noDot);
    // The last point centred on each pixel, without reading the frame.
    walkBox([pixels, stride](int32_t column, int32_t row, uint32_t colour) {
        pixels[static_cast<size_t>(row) * stride + static_cast<size_t>(column)] = colour;
    });
    // Row by row, each centre's click against the last dot there, the one a
    // click picks in a frame as drawn. No more dots than pixels of the box:
    // the dots are written in place, one more place for the write after the
    // last.
    dots.resize(area + 1);
    PixelPoint* const firstDot = dots.data();
    PixelPoint* out = firstDot;
    bool anyUndecided = false;
    const auto scan = [&](auto&& click) {
        for (int y = top; y < bottom; ++y) {
            rowStart[static_cast<size_t>(y - top)] = static_cast<int32_t>(out - firstDot);
            uint32_t* const row = pixels + static_cast<size_t>(y - top) * stride;
            for (int x = left; x < right; ++x) {
                uint32_t& pixel = row[x - left];
                if (pixel == noDot) continue;
                const uint32_t picked = click(x, y);
                if (picked == pixel) {
                    pixel = pickable;
                    out->x = x;
                    out->y = y;
                    ++out;
                } else if (picked <= 0xFFFFFFu) {
                    pixel = undecided | picked;
                    anyUndecided = true;
                } else {
                    pixel = noDot;  // no dot's colour
                }
            }
        }
    };
    withClick(scan);
    dots.resize(static_cast<size_t>(out - firstDot));
    rowStart[static_cast<size_t>(bottom - top)] = static_cast<int32_t>(dots.size());
    if (!anyUndecided) return;
    // Where a click picks another colour than the last dot's, the earlier
    // dots there; once pickable, a pixel stays so.
    bool more = false;
    walkBox([&](int32_t column, int32_t row, uint32_t colour) {
        uint32_t& pixel = pixels[static_cast<size_t>(row) * stride + static_cast<size_t>(column)];
        if (pixel == (undecided | colour)) {
            pixel = pickable;
            more = true;
        }
    });
    if (!more) return;
    dots.clear();
    for (int y = top; y < bottom; ++y) {
        rowStart[static_cast<size_t>(y - top)] = static_cast<int32_t>(dots.size());
        const uint32_t* const row = pixels + static_cast<size_t>(y - top) * stride;
        for (int x = left; x < right; ++x) {
            if (row[x - left] == pickable) dots.push_back({x, y});
        }
    }
    rowStart[static_cast<size_t>(bottom - top)] = static_cast<int32_t>(dots.size());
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
    // the map had, to be filled anew for the next one. Dots in reading order,
    // as the search finds them, are mapped in one pass over them.
    void Assign(int size, std::vector<PixelPoint>& dots);
    // The same for dots as a search finds them, whose rows need no mapping.
    void Assign(int size, FoundDots& found);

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
    // The index of the k-th dot in reading order.
    int IndexInOrder(int32_t k) const { return order_.empty() ? k : order_[static_cast<size_t>(k)]; }

    int size_ = 0;
    std::vector<PixelPoint> dots_;
    // The dots on the canvas in reading order (row by row from the top, left
    // to right in a row, of two at one place only the later): the
    // indices of dots_ in that order, or none where dots_ is in that order
    // itself, all on the canvas, as the search gives them. rowStart_[y - top_]
    // is where row y's dots begin in that order, for the rows from top_ to
    // the last dot's, and one entry more for where the last row's end.
    std::vector<int32_t> order_;
    int top_ = 0;
    std::vector<int32_t> rowStart_;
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
