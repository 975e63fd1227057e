/*
 * Works out the main window's size at a given DPI, picks the DPI to draw at and places the window
 * on the screen. ChooseWindowDpi tries its candidates through Fits, which holds the result of
 * WindowSizeAt against the work area; PlaceWindow runs PlaceSpan once for each axis.
 */
#include "common/window_fit.h"

#include <algorithm>

#include "common/viewer_model.h"

WindowSize WindowSizeAt(const WindowFitFacts& facts, int dpi) {
    const ScaledGeometry g = ScaledGeometryFor(dpi);
    const int32_t panelWidth = RescaledLength(facts.panelWidth, facts.panelDpi, dpi);
    const int32_t panelHeight = RescaledLength(facts.panelHeight, facts.panelDpi, dpi);
    // The frame counts as given, whatever dpi is asked for; only the canvas, margins and panel
    // follow it.
    return {facts.frameWidth + g.layoutWidth + panelWidth,
            facts.frameHeight + g.layoutMargins + std::max(panelHeight, g.canvasSize)};
}

namespace {

bool Fits(const WindowFitFacts& facts, int dpi) {
    const WindowSize size = WindowSizeAt(facts, dpi);
    return size.width <= facts.workArea.right - facts.workArea.left &&
           size.height <= facts.workArea.bottom - facts.workArea.top;
}

// One axis of PlaceWindow: [begin, begin + length) centred in [aroundBegin,
// aroundEnd), then inside [workBegin, workEnd).
int32_t PlaceSpan(int32_t length, int32_t aroundBegin, int32_t aroundEnd, int32_t workBegin, int32_t workEnd) {
    const int32_t centred = aroundBegin + (aroundEnd - aroundBegin - length) / 2;
    // Must come before the clamp, whose upper bound would fall below its lower one for a longer
    // window.
    if (length >= workEnd - workBegin) return workBegin;
    return std::clamp(centred, workBegin, workEnd - length);
}

}  // namespace

int ChooseWindowDpi(const WindowFitFacts& facts) {
    if (facts.monitorDpi <= baseDpi || Fits(facts, facts.monitorDpi)) return facts.monitorDpi;
    // The steps below the monitor's scale: the largest multiple of the step under it first.
    for (int dpi = (facts.monitorDpi - 1) / scaleStepDpi * scaleStepDpi; dpi > baseDpi; dpi -= scaleStepDpi) {
        if (Fits(facts, dpi)) return dpi;
    }
    return baseDpi;
}

PixelRect PlaceWindow(WindowSize size, PixelRect around, PixelRect workArea) {
    const int32_t left = PlaceSpan(size.width, around.left, around.right, workArea.left, workArea.right);
    const int32_t top = PlaceSpan(size.height, around.top, around.bottom, workArea.top, workArea.bottom);
    return {left, top, left + size.width, top + size.height};
}
