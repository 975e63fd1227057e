// What plotting into the frame works from besides the settings: the tables of
// the frame being drawn and the shapes of the discs drawn so far. Plotting
// fills the tables for each frame (render/plot.h).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// A disc as GDI rasterises it, as runs of pixels per row relative to its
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

// Granularities up to this many points per edge get tables; larger ones,
// which only a hand-edited settings file can bring, are worked out per sample.
inline constexpr int tabledPoints = 256;

// The screen places and the colours of the current frame's lattice.
struct FrameTables {
    int last = -1;  // N - 1; -1 while no tables are built
    bool separableColour = false;
    const DiscStamp* stamp = nullptr;      // the disc of the frame's dot radius
    int column[2 * tabledPoints - 1];      // x, by b - a + last
    int row[4 * tabledPoints - 3];         // y, by 2c - (a + b) + 2 last
    uint32_t axisColour[3][tabledPoints];  // DIB channel bits, by axis and coordinate
};

struct FramePlot {
    uint32_t* pixels = nullptr;  // where the current frame plots: null while memoryDC holds another bitmap
    FrameTables tables;
    std::deque<DiscStamp> stamps;  // a deque, so that a stamp stays where it is when others are added
};
