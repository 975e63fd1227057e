// Times the screen picker's magnifier: the redraw for one pointer move (the
// magnifier drawn anew and its old and new places put on the window) at 100 %
// and 200 %, against the plain copy of one magnifier's pixels onto the
// window, and prints the medians as a Markdown table.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/screen_picking.h"
#include "render/magnifier_view.h"

namespace {

// The window and the frozen picture share this size and both start at (0, 0), so one rectangle
// serves as source and as destination of the copy.
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int warmUpMoves = 20;
// An odd count, so that the median is a time really measured: index 200 of the sorted times, with
// 200 on either side.
constexpr int timedMoves = 401;

double NowMs() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Timing {
    double median, lowest, highest;
};

// Sorts its own copy, so the caller's times keep their order. `times` must not be empty, since the
// first, the middle and the last element are read without a test.
Timing Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// A picture with detail in every pixel, as a screen has.
void FillScreen(const PixelBuffer& frozen) {
    const PixelImage image = frozen.Image();
    // Red follows x, green follows y and blue mixes both, each cut to its low 8 bits: the pixel at
    // (1, 0) becomes 0x070001.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>((x * 7) & 0xFF) << 16 | static_cast<uint32_t>((y * 5) & 0xFF) << 8 |
                static_cast<uint32_t>((x ^ y) & 0xFF);
}

HWND MakeWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MagnifierBench";
    // A failed registration shows as a null window from the creation below, which main tests.
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"MagnifierBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, screenWidth,
                                  screenHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    // Handles the messages already queued for the new window, so that they do not wait into the
    // timed part.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return window;
}

}  // namespace

int main() {
    HWND window = MakeWindow();
    PixelBuffer frozen(screenWidth, screenHeight);
    if (!window || !frozen.IsSet()) {
        std::printf("The window or the frozen screen could not be made.\n");
        return 1;
    }
    FillScreen(frozen);
    const PixelRect monitor = {0, 0, screenWidth, screenHeight};
    HDC dc = GetDC(window);
    std::printf("### The screen picker's magnifier\n\n");
    std::printf(
        "| scale | magnifier | redraw for one move, ms (median, range) | copy of one magnifier, ms (median, "
        "range) | ratio |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    for (int dpi : {96, 192}) {
        MagnifierView view(frozen, {0, 0}, dpi);
        const MagnifierLayout& l = view.Layout();
        std::vector<double> moves, copies;
        PixelPoint pointer = {400, 300};
        for (int i = 0; i < warmUpMoves + timedMoves; ++i) {
            // One pixel to the right each round, from x = 401 to x = 821 after the 421 rounds, so
            // the pointer stays well inside the monitor.
            pointer.x += 1;
            const PixelRect place = PlaceMagnifier(pointer, monitor, l);
            const double start = NowMs();
            view.MoveTo(dc, pointer, place);
            // GDI may batch its calls. Without the flush the clock could stop before the drawing
            // is done, and the rest would be charged to the copy.
            GdiFlush();
            const double moved = NowMs();
            // Puts the frozen picture back over the magnifier just drawn, with the same number of
            // pixels as the magnifier has.
            BitBlt(dc, place.left, place.top, l.width, l.height, frozen.Dc(), place.left, place.top, SRCCOPY);
            GdiFlush();
            const double copied = NowMs();
            // Warm-up rounds do the same drawing as the timed ones, but their times are dropped.
            if (i < warmUpMoves) continue;
            moves.push_back(moved - start);
            copies.push_back(copied - moved);
        }
        const Timing move = Summary(moves);
        const Timing copy = Summary(copies);
        // A copy median of 0 would divide by zero; the ratio is then printed as 0.0.
        std::printf("| %d %% | %d × %d | %.3f (%.3f–%.3f) | %.3f (%.3f–%.3f) | %.1f |\n", dpi * 100 / 96, l.width,
                    l.height, move.median, move.lowest, move.highest, copy.median, copy.lowest, copy.highest,
                    copy.median > 0 ? move.median / copy.median : 0.0);
    }
    std::printf("\n");
    ReleaseDC(window, dc);
    DestroyWindow(window);
    return 0;
}
