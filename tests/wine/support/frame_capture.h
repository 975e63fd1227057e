// Whole-canvas pictures, read off the screen or the off-screen frame, and the
// panel actions that change what a frame shows, sent as the controls send them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/viewer_model.h"

// 512 x 512 colours (red in the low byte), row by row from the top.
struct Picture {
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * canvasSize + x)]; }
    bool operator==(const Picture& other) const { return pixels == other.pixels; }
};

// The off-screen frame (memoryDC), the canvas as the screen shows it, and any
// other device context's top left 512 x 512 pixels.
Picture CaptureFrame();
Picture CaptureScreen();
Picture CaptureFrom(HDC source);
// The top left size x size pixels of any device context, in the same form.
std::vector<COLORREF> CapturePixels(HDC source, int size);

// "(r, g, b)", for failure messages.
std::string ColourText(COLORREF colour);

// Passes when every pixel for which where(x, y) holds has the colour
// expected(x, y); otherwise says how many differ and shows the first few.
template <class Where, class Expected>
testing::AssertionResult PixelsMatch(const Picture& picture, Where where, Expected expected) {
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < canvasSize; ++y) {
        for (int x = 0; x < canvasSize; ++x) {
            if (!where(x, y)) continue;
            const COLORREF want = expected(x, y);
            const COLORREF got = picture.At(x, y);
            if (got == want) continue;
            if (++mismatches <= 5) {
                first += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + ColourText(got) + " not " +
                         ColourText(want) + ";";
            }
        }
    }
    if (mismatches == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << mismatches << " pixels differ:" << first;
}

// Passes when the two pictures are identical.
testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected);

// Panel actions, each as the control itself reports it, with the messages pumped.
void ClickButton(int id);
void ChooseGranularityEntry(int index);  // the granularity box's entry at index
void ChooseGranularity(int n);           // the granularity box's entry of n; a full frame even if n is current
void ChooseCutMode(int cutMode);         // the cut family buttons 141..143
void SetCutLevel(int level);             // the level spin, thumb released at level
void ClearCut();                         // the "CLEAR" button
void SetRotateMode(bool on);             // the rotate button, or back to picking into colour 1
void SetBrightnessCorrection(bool on);   // the check box
