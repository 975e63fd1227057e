// Setting up the picture to draw, straight in the viewer record, and reading
// the finished frame back: shared by the plotting tests and the benchmark.
#pragma once

#include <cstdint>
#include <vector>

// Granularity n with its cell step, dot radius and axis vectors.
void SelectGranularity(int n);

// The orientations a case can be drawn in: the start orientation and the
// results of a few moves applied to it.
enum class Turn { Identity, QuarterTurn, Mirror, MirroredAndTurned };
inline constexpr Turn allTurns[] = {Turn::Identity, Turn::QuarterTurn, Turn::Mirror, Turn::MirroredAndTurned};
const char* TurnName(Turn turn);
// Sets orientation and recomputes the axis vectors.
void SelectTurn(Turn turn);

// cutMode 0 stands for the uncut surface (cutPosition 0); 1..3 the cut
// families, at the given level of the current granularity.
void SelectCut(int cutMode, int level);
// K for the current granularity: the number of levels of cutMode 1..3.
int LevelCount(int cutMode);
const char* CutName(int cutMode);

// The pixels memoryDC holds (512 x 512 at 100 %, the scaled canvas size at
// other scales), top row first, blue in the low byte.
std::vector<uint32_t> ReadFramePixels();

// FNV-1a over the frame's pixels, four bytes each, blue first.
uint64_t FrameDigest(const std::vector<uint32_t>& pixels);
