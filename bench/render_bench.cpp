// Times whole frames (ComposeFrame with FrameRedraw::Full) for every granularity,
// the uncut surface and each cut family at its middle level, in a pick mode and
// in rotate mode, once through the program's PlotCube and once through the
// literal per-sample GDI calls, and prints the medians as a Markdown table, one
// for each display scale: 100 %, 150 % and 200 %, reached as a change of scale
// reaches the running program. Also reports the time from process creation to
// the first frame on screen.
//
// After the tables, a few lines per scale in a fixed form that scripts can
// read: `floor <scale>% frame <ms> memset <ms> ratio <r>`, the slowest frame
// against a 32-bit memset of the frame's bytes timed in the same run, and
// `keyboard-dots <scale>% <ms>`, the rebuild of the keyboard dot's map after
// a frame at N = 256. Each such line is one entry of scaleLines.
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
#include "render/render_room.h"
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

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The median time of `runs` calls of work, after a few untimed ones.
template <class Work>
double TimeCalls(int runs, Work&& work) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < warmUpFrames; ++i) work();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER begin, end;
        QueryPerformanceCounter(&begin);
        work();
        QueryPerformanceCounter(&end);
        ms.push_back(static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
                     static_cast<double>(frequency.QuadPart));
    }
    return Median(ms);
}

// One case of the tables: what a frame shows.
struct FrameCase {
    int granularity;
    int cutMode;
    int level;
    int8_t mode;
};

void SelectCase(const FrameCase& shown) {
    SelectGranularity(shown.granularity);
    SelectCut(shown.cutMode, shown.level);
    viewer.interactionMode = shown.mode;
}

// What the lines after the tables read of a scale's run.
struct ScaleRun {
    int dpi;
    double slowestFrame;  // the slowest fast median of the scale
    FrameCase slowestCase;
};

// The floor: every 32-bit pixel of the frame's surface written once, the
// least any frame costs. The frame is drawn again afterwards.
std::string FloorLine(const ScaleRun& run) {
    const FrameSurface& surface = renderRoom.surface;
    const size_t count = static_cast<size_t>(surface.RowPixels()) * static_cast<size_t>(surface.Height());
    uint32_t value = 0xDCDCDCu;
    const double memsetMs = TimeCalls(101, [&] {
        std::fill(surface.Pixels(), surface.Pixels() + count, value);
        value ^= 1u;
    });
    RenderFrame(FrameRedraw::Full);
    char line[128];
    std::snprintf(line, sizeof line, "floor %d%% frame %.3f memset %.3f ratio %.1f", run.dpi * 100 / baseDpi,
                  run.slowestFrame, memsetMs, run.slowestFrame / memsetMs);
    return line;
}

// The keyboard dot's map rebuilt from a frame of N = 256 in a pick mode, as
// the canvas rebuilds it after every full frame, reading the frame's pixels,
// with its search and its map kept from one rebuild to the next.
std::string KeyboardDotsLine(const ScaleRun& run) {
    SelectGranularity(256);
    SelectCut(0, 0);
    viewer.interactionMode = firstColourSlot;
    RenderFrame(FrameRedraw::Full);
    GdiFlush();
    const int size = viewer.scaled.canvasSize;
    const FrameReader read = ReadFrame();
    PickableDotFinder finder;
    FoundDots found;
    DotMap map;
    size_t dots = 0;
    const double ms = TimeCalls(11, [&] {
        finder.Find(viewer, read, found);
        map.Assign(size, found);
        dots = map.Dots().size();
    });
    char line[128];
    std::snprintf(line, sizeof line, "keyboard-dots %d%% %.3f", run.dpi * 100 / baseDpi, ms);
    if (dots == 0) std::snprintf(line, sizeof line, "keyboard-dots %d%%: no dots found", run.dpi * 100 / baseDpi);
    return line;
}

void PlotNothing(int, int32_t) {}

// What the slowest frame of the scale is made of, each part the median of
// its own runs against the same floor: the frame as drawn; the frame without
// its dots (the wait cursor, the clear, the strip and the copy, which every
// full frame has); the strip and the copy alone, as a strip-only redraw
// draws them; and the two cursor calls alone, the wait cursor set and the
// cursor before it put back.
std::string FramePartsLine(const ScaleRun& run) {
    SelectCase(run.slowestCase);
    const double frame = TimeCalls(41, [] { ComposeFrame(FrameRedraw::Full, PlotCube); });
    const double withoutDots = TimeCalls(41, [] { ComposeFrame(FrameRedraw::Full, PlotNothing); });
    const double stripAndCopy = TimeCalls(41, [] { ComposeFrame(FrameRedraw::StripOnly, PlotCube); });
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const double cursorCalls = TimeCalls(101, [wait] { SetCursor(SetCursor(wait)); });
    RenderFrame(FrameRedraw::Full);
    PumpMessages();
    char line[192];
    std::snprintf(line, sizeof line,
                  "frame-parts %d%% frame %.3f without-dots %.3f strip-and-copy %.3f cursor-calls %.3f",
                  run.dpi * 100 / baseDpi, frame, withoutDots, stripAndCopy, cursorCalls);
    return line;
}

// The lines printed for each scale after the tables, in this order.
std::string (*const scaleLines[])(const ScaleRun&) = {FloorLine, FramePartsLine, KeyboardDotsLine};

// The scales measured, as DPIs.
constexpr int benchDpis[] = {baseDpi, 144, 192};

// Tells the main window that its DPI is now `dpi`, as the system does when the
// window moves to a monitor of that scale: the window's DPI becomes `dpi`, and
// the message suggests the window's rectangle grown by the ratio of the scales.
void ChangeDpi(int dpi, int previousDpi) {
    MoveWindowToDpi(viewer.mainWindow, previousDpi, dpi);
    PumpMessages();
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
        FrameCase slowestShown = {};
        double lowestRatio256 = 1e9;
        double lowestRatio32 = 1e9;
        std::string mismatches;          // the cases in which the two plotters' frames differ
        std::vector<std::string> lines;  // those of scaleLines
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
                        summary.slowestShown = {n, cutMode, level, mode};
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
        const ScaleRun run = {dpi, summary.slowestFast, summary.slowestShown};
        for (auto line : scaleLines) summary.lines.push_back(line(run));
    }
    for (int dpi : benchDpis) {
        for (const std::string& line : summaries[dpi].lines) std::printf("%s\n", line.c_str());
    }
    std::printf("\nFrames per case: %d fast, %d reference (%d at N = 256), after %d untimed ones.\n", fastFrames,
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
