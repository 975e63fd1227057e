// Finding a colour in the cube, without any window-system call: the lattice
// point whose drawn colour is nearest, the cut level that brings it to the
// front, and the dot of a frame that stands for it.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/keyboard_dots.h"
#include "common/viewer_model.h"

struct LatticePoint {
    int a, b, c;
};

// The lattice point, at the model's granularity, orientation and brightness
// correction, whose drawn colour is nearest to `colour` in RGB (Euclidean).
// Each axis drives one channel, so the nearest point is found channel by
// channel. Of two drawn values of a channel equally far from the colour's
// (an exact half between two lattice values, such as 18 between 0 and 36 at
// N = 8), the higher wins. Of lattice values drawn alike (with the correction
// two neighbours may round to one byte), the one whose value before the
// correction is nearer the colour's, then the lower. At N = 256 without the
// correction this is the colour's own point.
LatticePoint NearestLatticePoint(const ViewerModel& m, Rgb colour);

// The level of cutMode's family whose cut puts `p` on its front layer: c for
// the horizontal cut, a + b for the vertical cut, a + b + c for the vertex cut.
int32_t FrontLayerLevel(int cutMode, LatticePoint p);

// The squared RGB distance of two packed colours (R in the low byte).
int64_t PackedColourDistance(uint32_t x, uint32_t y);

struct CubeSearch {
    LatticePoint point;
    bool cutChanges;  // false: the frame stays as it is
    int32_t level;    // the level to cut at where cutChanges
};

// Where the search for `colour` leads: the nearest point; the cut stays where
// that point's dot can be picked in the current frame (pointPickable says
// whether it can), else the level that puts the point on the current family's
// front layer. A level the frame already shows changes nothing.
template <class PointPickable>
CubeSearch SearchCube(const ViewerModel& m, Rgb colour, PointPickable&& pointPickable) {
    CubeSearch search = {NearestLatticePoint(m, colour), false, 0};
    if (pointPickable(search.point)) return search;
    search.level = FrontLayerLevel(m.cutMode, search.point);
    search.cutChanges = m.cutPosition == 0 || ShownCutLevel(m) != search.level;
    return search;
}

// Whether a click at the centre of p's dot picks p's drawn colour, `dots`
// being the frame's pickable dots (PickableDots) and read its pixels.
template <class ReadPixel>
bool DotOfPointPickable(const ViewerModel& m, const DotMap& dots, LatticePoint p, ReadPixel&& read) {
    const PixelPoint at = SamplePosition(m, p.a, p.b, p.c);
    return dots.At(at) >= 0 && ClickColour(m, at, read) == SampleColour(m, p.a, p.b, p.c);
}

// The index among the frame's pickable dots of the dot that stands for p:
// p's own where it can be picked; else the dot whose colour (as a click
// picks it) is nearest in RGB to p's drawn colour, and of equally near ones
// the nearest on the canvas to p's place, then the higher, then the further
// left. -1 for a frame without pickable dots.
template <class ReadPixel>
int DotStandingFor(const ViewerModel& m, const DotMap& dots, LatticePoint p, ReadPixel&& read) {
    if (DotOfPointPickable(m, dots, p, read)) return dots.At(SamplePosition(m, p.a, p.b, p.c));
    const uint32_t wanted = SampleColour(m, p.a, p.b, p.c);
    const PixelPoint place = SamplePosition(m, p.a, p.b, p.c);
    int best = -1;
    int64_t bestColour = 0;
    int64_t bestPlace = 0;
    const std::vector<PixelPoint>& all = dots.Dots();
    for (size_t i = 0; i < all.size(); ++i) {
        const int64_t colourDistance = PackedColourDistance(ClickColour(m, all[i], read), wanted);
        const int64_t dx = all[i].x - place.x;
        const int64_t dy = all[i].y - place.y;
        const int64_t placeDistance = dx * dx + dy * dy;
        // The dots come row by row from the top, left to right: a later dot
        // wins only when strictly nearer.
        if (best < 0 || colourDistance < bestColour || (colourDistance == bestColour && placeDistance < bestPlace)) {
            best = static_cast<int>(i);
            bestColour = colourDistance;
            bestPlace = placeDistance;
        }
    }
    return best;
}
