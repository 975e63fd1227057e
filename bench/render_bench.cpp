// Times whole frames (ComposeFrame with FrameRedraw::Full) for every granularity,
// the uncut surface and each cut family at its middle level, in a pick mode and
// in rotate mode, once through the program's PlotCube and once through the
// literal per-sample GDI calls, and prints the medians as a Markdown table, one
// for each display scale: 100 %, 150 % and 200 %, reached as a change of scale
// reaches the running program. Also reports the time from process creation to
// the first frame on screen.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "canvas/keyboard_dots.h"
#include "common/cut_families.h"
#include "common/display_scale.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "render/plot.h"
#include "emulated/window_dpi.h"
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
    for (int i = 0; i < warmUpFrames; ++i) ComposeFrame(FrameRedraw::Full, plotCube);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        LARGE_INTEGER begin, end;
        QueryPerformanceCounter(&begin);
        ComposeFrame(FrameRedraw::Full, plotCube);
        QueryPerformanceCounter(&end);
        ms.push_back(static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
                     static_cast<double>(frequency.QuadPart));
    }
    PumpMessages();
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The scales measured, as DPIs.
constexpr int benchDpis[] = {baseDpi, 144, 192};

// Tells the main window that its DPI is now `dpi`, as the system does when the
// window moves to a monitor of that scale: the window's DPI becomes `dpi`, and
// the message suggests the window's rectangle grown by the ratio of the scales.
void ChangeDpi(int dpi, int previousDpi) {
    EmulateWindowDpi(dpi);
    RECT window;
    GetWindowRect(viewer.mainWindow, &window);
    RECT suggested = {window.left, window.top, window.left + MulDiv(window.right - window.left, dpi, previousDpi),
                      window.top + MulDiv(window.bottom - window.top, dpi, previousDpi)};
    SendMessageW(viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpMessages();
}

// The keyboard dot's map at N = 256, the uncut surface in a pick mode, rebuilt
// from the frame as the canvas rebuilds it after a full frame, with its
// search and its map kept from one rebuild to the next: the median of a few.
double KeyboardDotsMs() {
    SelectGranularity(256);
    SelectCut(0, 0);
    viewer.interactionMode = firstColourSlot;
    ComposeFrame(FrameRedraw::Full, PlotCube);
    GdiFlush();
    const FrameSurface& frame = viewer.frame;
    auto read = [&frame](int x, int y) -> uint32_t {
        if (!frame.pixels || x < 0 || y < 0 || x >= frame.size || y >= frame.size) return 0;
        const uint32_t p =
            frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.size) + static_cast<size_t>(x)];
        return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    };
    PickableDotFinder finder;
    std::vector<PixelPoint> dots;
    DotMap map;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> ms;
    for (int i = 0; i < warmUpFrames + fastFrames; ++i) {
        LARGE_INTEGER begin, end;
        QueryPerformanceCounter(&begin);
        finder.Find(viewer, read, dots);
        map.Assign(viewer.scaled.canvasSize, dots);
        QueryPerformanceCounter(&end);
        if (i >= warmUpFrames) {
            ms.push_back(static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
                         static_cast<double>(frequency.QuadPart));
        }
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    RemoveSettingsFile();
    StartProgram();
    // The window is shown and painted synchronously during start-up, so by now
    // the first frame is on the canvas.
    const double startUpMs = MsSinceProcessCreation();

    struct Summary {
        double slowestFast = 0.0;
        std::string slowestCase;
        double lowestRatio256 = 1e9;
        double lowestRatio32 = 1e9;
        std::string mismatches;  // the cases in which the two plotters' frames differ
    };
    std::map<int, Summary> summaries;
    // The fast median of every case at 100 %, by its row's first three cells.
    std::map<std::string, double> fastAt100;
    double largestGrowth = 0.0;
    std::string largestGrowthCase;
    int currentDpi = baseDpi;
    for (int dpi : benchDpis) {
        if (dpi != currentDpi) ChangeDpi(dpi, currentDpi);
        currentDpi = dpi;
        if (viewer.scaled.dpi != dpi) {
            // A screen too small for the window at this scale draws it at a lower one.
            std::printf("The window is drawn at %d dpi, not %d: the screen is too small for it.\n", viewer.scaled.dpi,
                        dpi);
            return 1;
        }
        Summary& summary = summaries[dpi];
        std::printf("### %d %% (%d dpi)\n\n", dpi * 100 / baseDpi, dpi);
        std::printf(
            "| N | cut | mode | fast median ms | fast min–max ms | reference median ms | reference min–max ms | ratio "
            "|\n");
        std::printf("|---:|---|---|---:|---:|---:|---:|---:|\n");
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
                    const bool differ = ReadFramePixels() != fastPicture;
                    const double ratio = reference.median / fast.median;
                    char cut[32];
                    if (cutMode == 0) {
                        std::snprintf(cut, sizeof cut, "surface");
                    } else {
                        std::snprintf(cut, sizeof cut, "%s %d of %d", CutName(cutMode), level, LevelCount(cutMode));
                    }
                    char name[64];
                    std::snprintf(name, sizeof name, "%d, %s, %s", n, cut, mode == rotateMode ? "rotate" : "pick");
                    std::printf("| %d | %s | %s | %.2f | %.2f–%.2f | %.2f | %.2f–%.2f | %.1f |\n", n, cut,
                                mode == rotateMode ? "rotate" : "pick", fast.median, fast.lowest, fast.highest,
                                reference.median, reference.lowest, reference.highest, ratio);
                    std::fflush(stdout);
                    if (differ) summary.mismatches += std::string(summary.mismatches.empty() ? "" : "; ") + name;
                    if (fast.median > summary.slowestFast) {
                        summary.slowestFast = fast.median;
                        summary.slowestCase = name;
                    }
                    if (n == 256) summary.lowestRatio256 = std::min(summary.lowestRatio256, ratio);
                    if (n == 32) summary.lowestRatio32 = std::min(summary.lowestRatio32, ratio);
                    if (dpi == baseDpi) {
                        fastAt100[name] = fast.median;
                    } else if (fast.median / fastAt100[name] > largestGrowth) {
                        largestGrowth = fast.median / fastAt100[name];
                        largestGrowthCase = std::string(name) + " at " + std::to_string(dpi) + " dpi";
                    }
                }
            }
        }
        std::printf("\n");
        std::printf("keyboard-dots %d%% %.2f\n\n", dpi * 100 / baseDpi, KeyboardDotsMs());
    }
    std::printf("Frames per case: %d fast, %d reference (%d at N = 256), after %d untimed ones.\n", fastFrames,
                ReferenceFrames(4), ReferenceFrames(256), warmUpFrames);
    for (int dpi : benchDpis) {
        const Summary& summary = summaries[dpi];
        std::printf("At %d %%: slowest fast median %.2f ms (N = %s)", dpi * 100 / baseDpi, summary.slowestFast,
                    summary.slowestCase.c_str());
        if (dpi != baseDpi) {
            std::printf(", %.2f times its median at 100 %%", summary.slowestFast / fastAt100[summary.slowestCase]);
        }
        std::printf("; lowest ratio at N = 256: %.1f, at N = 32: %.1f.\n", summary.lowestRatio256,
                    summary.lowestRatio32);
        std::printf("At %d %%, frames differing between the two plotters: %s.\n", dpi * 100 / baseDpi,
                    summary.mismatches.empty() ? "none" : summary.mismatches.c_str());
    }
    std::printf("Largest growth of a fast median over its 100 %% median: %.2f times (N = %s).\n", largestGrowth,
                largestGrowthCase.c_str());
    std::printf("Process start to first frame on screen: %.1f ms.\n", startUpMs);

    const int exitCode = CloseProgram();
    RemoveSettingsFile();
    return exitCode;
}
