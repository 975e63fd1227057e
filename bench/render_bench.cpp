// Times whole frames (ComposeFrame with fullRedraw set) for every granularity,
// the uncut surface and each cut family at its middle level, in a pick mode and
// in rotate mode, once through the program's PlotCube and once through the
// literal per-sample GDI calls, and prints the medians as a Markdown table.
// Also reports the time from process creation to the first frame on screen.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/cut_families.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "support/app_session.h"
#include "support/frame_cases.h"
#include "support/reference_plot.h"

namespace {

constexpr int warmUpFrames = 3;
constexpr int fastFrames = 41;

// Reference frames at N = 256 take tens of milliseconds each.
int ReferenceFrames(int n) {
    return n >= 256 ? 9 : 21;
}

double FiletimeMs(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;
}

// Milliseconds from the creation of this process until now.
double MsSinceProcessCreation() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return FiletimeMs(now) - FiletimeMs(created);
}

struct Timing {
    double median;
    double lowest;
    double highest;
};

// The time of each of `frames` full redraws with the plotter, after a few
// untimed ones.
Timing TimeFrames(CubePlotter plotCube, int frames) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < warmUpFrames; ++i) ComposeFrame(1, plotCube);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        LARGE_INTEGER begin, end;
        QueryPerformanceCounter(&begin);
        ComposeFrame(1, plotCube);
        QueryPerformanceCounter(&end);
        ms.push_back(static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
                     static_cast<double>(frequency.QuadPart));
    }
    PumpMessages();
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

}  // namespace

int main() {
    RemoveSettingsFile();
    StartProgram();
    // The window is shown and painted synchronously during start-up, so by now
    // the first frame is on the canvas.
    const double startUpMs = MsSinceProcessCreation();

    std::printf(
        "| N | cut | mode | fast median ms | fast min–max ms | reference median ms | reference min–max ms | ratio |\n");
    std::printf("|---:|---|---|---:|---:|---:|---:|---:|\n");
    double slowestFast = 0.0;
    double lowestRatio256 = 1e9;
    double lowestRatio32 = 1e9;
    int mismatches = 0;
    for (int n : granularityChoices) {
        SelectGranularity(n);
        for (int cutMode = 0; cutMode <= cutFamilyCount; ++cutMode) {
            const int level = cutMode == 0 ? 0 : LevelCount(cutMode) / 2;
            SelectCut(cutMode, level);
            for (int8_t mode : {firstColourSlot, rotateMode}) {
                viewer.interactionMode = mode;
                const Timing fast = TimeFrames(PlotCube, fastFrames);
                const std::vector<uint32_t> fastPicture = ReadFramePixels();
                const Timing reference = TimeFrames(ReferencePlotCube, ReferenceFrames(n));
                if (ReadFramePixels() != fastPicture) ++mismatches;
                const double ratio = reference.median / fast.median;
                char cut[32];
                if (cutMode == 0) {
                    std::snprintf(cut, sizeof cut, "surface");
                } else {
                    std::snprintf(cut, sizeof cut, "%s %d of %d", CutName(cutMode), level, LevelCount(cutMode));
                }
                std::printf("| %d | %s | %s | %.2f | %.2f–%.2f | %.2f | %.2f–%.2f | %.1f |\n", n, cut,
                            mode == rotateMode ? "rotate" : "pick", fast.median, fast.lowest, fast.highest,
                            reference.median, reference.lowest, reference.highest, ratio);
                std::fflush(stdout);
                slowestFast = std::max(slowestFast, fast.median);
                if (n == 256) lowestRatio256 = std::min(lowestRatio256, ratio);
                if (n == 32) lowestRatio32 = std::min(lowestRatio32, ratio);
            }
        }
    }
    std::printf("\n");
    std::printf("Frames per case: %d fast, %d reference (%d at N = 256), after %d untimed ones.\n", fastFrames,
                ReferenceFrames(4), ReferenceFrames(256), warmUpFrames);
    std::printf("Slowest fast median: %.2f ms. Lowest ratio at N = 256: %.1f; at N = 32: %.1f.\n", slowestFast,
                lowestRatio256, lowestRatio32);
    std::printf("Frames differing between the two plotters: %d.\n", mismatches);
    std::printf("Process start to first frame on screen: %.1f ms.\n", startUpMs);

    const int exitCode = CloseProgram();
    RemoveSettingsFile();
    return exitCode;
}
