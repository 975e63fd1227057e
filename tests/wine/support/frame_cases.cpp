/*
 * Prepares a drawing case by writing granularity, orientation and cut into the shared viewer
 * record, then reads back and hashes what memoryDC holds. Nothing here draws: the caller renders
 * between the Select calls and ReadFramePixels. Granularity has to be chosen before the cut,
 * because SelectCut works out its slider position from the level count of the current granularity.
 */
#include "support/frame_cases.h"

#include <windows.h>

#include "canvas/rotation.h"
#include "common/levels.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "render/projection.h"

void SelectGranularity(int n) {
    viewer.granularity = static_cast<int16_t>(n);
    DeriveGeometry(viewer);
}

const char* TurnName(Turn turn) {
    switch (turn) {
        case Turn::Identity:
            return "identity";
        case Turn::QuarterTurn:
            return "quarter turn";
        case Turn::Mirror:
            return "mirror";
        case Turn::MirroredAndTurned:
            return "mirrored and turned";
    }
    return "?";
}

void SelectTurn(Turn turn) {
    // Starting from identity keeps turns from adding up, so the result doesn't depend on the case
    // before.
    SetIdentityOrientation(viewer.orientation);
    switch (turn) {
        case Turn::Identity:
            break;
        case Turn::QuarterTurn:
            RotateOrientation(viewer.orientation, 1);
            break;
        case Turn::Mirror:
            RotateOrientation(viewer.orientation, 0);
            break;
        case Turn::MirroredAndTurned:
            RotateOrientation(viewer.orientation, 0);
            RotateOrientation(viewer.orientation, -2);
            break;
    }
    ComputeAxisVectors(viewer);
}

int LevelCount(int cutMode) {
    return CutLevelCount(viewer.granularity, cutMode);
}

const char* CutName(int cutMode) {
    return cutMode == 0 ? "surface" : CutFamilyOf(cutMode).name;
}

void SelectCut(int cutMode, int level) {
    if (cutMode == 0) {
        // A cut position of 0 alone means uncut; cutMode keeps its earlier value.
        viewer.cutPosition = 0;
        return;
    }
    viewer.cutMode = static_cast<int8_t>(cutMode);
    // The first slider position of the level; position 0 would mean uncut,
    // so level 0 takes position 1, which still maps to it.
    const int64_t k = LevelCount(cutMode);
    // Division rounded up. With a maximum of 100 and k = 3, level 1 gives (100 + 2) / 3 = 34 and
    // level 2 gives 202 / 3 = 67. The product is formed in 64 bits so that it can't overflow.
    int64_t position = (static_cast<int64_t>(level) * cutPositionMax + k - 1) / k;
    if (position == 0) position = 1;
    viewer.cutPosition = static_cast<int32_t>(position);
}

std::vector<uint32_t> ReadFramePixels() {
    // GDI may batch drawing calls; they must be finished before the bitmap's bits are read.
    GdiFlush();
    const int size = viewer.scaled.canvasSize;
    // The bitmap's rows may be wider than the canvas: read them whole, keep
    // the canvas's part.
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(viewer.memoryDC, OBJ_BITMAP));
    BITMAP held = {};
    GetObjectW(bitmap, sizeof held, &held);
    const int width = held.bmWidth > size ? held.bmWidth : size;
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(size));
    BITMAPINFO info = TopDownBitmapInfo(width, size);
    GetDIBits(viewer.memoryDC, bitmap, 0, static_cast<UINT>(size), rows.data(), &info, DIB_RGB_COLORS);
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The top byte carries no colour, so it is cleared to keep it out of comparisons and
            // the digest.
            pixels[static_cast<size_t>(y * size + x)] = rows[static_cast<size_t>(y * width + x)] & 0xFFFFFFu;
        }
    }
    return pixels;
}

uint64_t FrameDigest(const std::vector<uint32_t>& pixels) {
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t pixel : pixels) {
        // Pixel 0x00112233 enters the hash as 33, 22, 11, 00. Pixel order counts as well, so the
        // same colours in other places change the digest.
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}
