/*
 * Computes the viewer's derived values and formats its numbers and colours as text.
 * SetDisplayScale rescales the fixed lengths and then runs DeriveGeometry, which turns
 * granularity, scale and orientation into the cell step, dot sizes and axis vectors. The small
 * setters write their fields without deriving anything.
 */
#include "common/viewer_model.h"

#include <cmath>
#include <cstdio>

bool IsOfferedGranularity(int granularity) {
    for (int offered : granularityChoices) {
        if (offered == granularity) return true;
    }
    return false;
}

void FormatGranularityText(int granularity, wchar_t text[granularityTextSize]) {
    char digits[granularityTextSize];
    // The width of 4 pads but does not cut: 8 becomes three blanks and a digit, while -32768 takes
    // six characters and still fits.
    std::snprintf(digits, sizeof digits, "%4d", granularity);
    int i = 0;
    for (; digits[i] != '\0'; ++i) text[i] = static_cast<wchar_t>(digits[i]);
    text[i] = L'\0';
}

static int ChannelsDiffering(int cornerA, int cornerB) {
    int count = 0;
    for (int ch = 0; ch < 3; ++ch) {
        if (cornerColors[cornerA][ch] != cornerColors[cornerB][ch]) ++count;
    }
    return count;
}

bool IsCubeSymmetry(const int8_t orientation[8]) {
    bool seen[8] = {};
    for (int s = 0; s < 8; ++s) {
        // The range tests must come first, because the value then indexes seen. Eight distinct
        // values in 0..7 make a permutation.
        if (orientation[s] < 0 || orientation[s] > 7 || seen[orientation[s]]) return false;
        seen[orientation[s]] = true;
    }
    for (int s = 0; s < 8; ++s) {
        for (int t = s + 1; t < 8; ++t) {
            // Corners 0 and 1 differ in red alone, so they are adjacent; 0 and 4 differ in red and
            // blue, so they are not.
            bool slotsAdjacent = ChannelsDiffering(s, t) == 1;
            bool cornersAdjacent = ChannelsDiffering(orientation[s], orientation[t]) == 1;
            if (slotsAdjacent != cornersAdjacent) return false;
        }
    }
    return true;
}

void SetInteractionMode(ViewerModel& model, int8_t mode) {
    model.interactionMode = mode;
    if (IsPickMode(mode)) model.directionCode = noDirection;
}

void SetIdentityOrientation(int8_t orientation[8]) {
    for (int s = 0; s < 8; ++s) orientation[s] = static_cast<int8_t>(s);
}

void SetDefaultPickedColours(Rgb pickedColors[pickSlotCount]) {
    for (int slot = 0; slot < pickSlotCount; ++slot) pickedColors[slot] = defaultPickedColours[slot];
}

void ComputeAxisVectors(ViewerModel& model) {
    const double steps = static_cast<double>(model.granularity - 1);
    const int32_t* origin = cornerColors[model.orientation[7]];
    for (int k = 0; k < 3; ++k) {
        const int32_t* end = cornerColors[model.orientation[6 - k]];
        for (int channel = 0; channel < 3; ++channel) {
            // Difference in integers, quotient in double precision.
            const int32_t difference = end[channel] - origin[channel];
            // With the identity orientation and N = 8, axis 0 runs from white to cyan: red changes
            // by -255 / 7, about -36.4 a step, green and blue by 0.
            model.axisVectors[k][channel] = static_cast<double>(difference) / steps;
        }
    }
}

ScaledGeometry ScaledGeometryFor(int dpi) {
    ScaledGeometry g{};
    g.dpi = dpi;
    // Each row's function returns a reference to its field, so the assignment writes into g; a
    // field without a row would stay 0.
    for (const ScaledLength& length : scaledLengths) length.in(g) = ScaleLength(length.at100, dpi);
    return g;
}

PixelPoint PointSizeFor(double cellStep) {
    const auto atLeastOne = [](double length) {
        const double up = std::ceil(length);
        return up < 1.0 ? 1 : static_cast<int32_t>(up);
    };
    // A step of 1.41 gives 1.22 across and 1.41 down, both rounded up to 2.
    return {atLeastOne(cellStep * halfRoot3), atLeastOne(cellStep)};
}

void DeriveGeometry(ViewerModel& model) {
    model.cellStep = CellStepFor(model.granularity, model.scaled.cubeRadius);
    // Rounded at 100 % first, then scaled. At N = 16 the radius is 8.49, rounded to 8, which makes
    // 12 at 144 dpi; the scaled step of 18 would give 13.
    model.dotRadius = ScaleLength(DotRadiusFor(CellStepFor(model.granularity)), model.scaled.dpi);
    model.pointSize = PointSizeFor(model.cellStep);
    ComputeAxisVectors(model);
}

void SetDisplayScale(ViewerModel& model, int dpi) {
    model.scaled = ScaledGeometryFor(dpi);
    // The scaled geometry must be in place before these lines and DeriveGeometry read it.
    model.cubeCenter = model.scaled.cubeCenter;
    model.stripRect = {model.scaled.stripLeft, 0, model.scaled.stripRight, 0};
    DeriveGeometry(model);
}

void FormatHexColourText(Rgb colour, wchar_t text[hexColourTextSize]) {
    const uint8_t channels[3] = {colour.r, colour.g, colour.b};
    wchar_t* end = text;
    for (int channel = 0; channel < 3; ++channel) {
        if (channel > 0) *end++ = L' ';
        *end++ = static_cast<wchar_t>(upperHexDigits[channels[channel] >> 4]);
        *end++ = static_cast<wchar_t>(upperHexDigits[channels[channel] & 0x0F]);
    }
    *end = L'\0';
}
