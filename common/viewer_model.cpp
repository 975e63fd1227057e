#include "common/viewer_model.h"

#include <cctype>
#include <cstdio>

bool IsOfferedGranularity(int granularity) {
    for (int offered : granularityChoices) {
        if (offered == granularity) return true;
    }
    return false;
}

std::u16string GranularityText(int granularity) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%4d", granularity);
    return std::u16string(text, text + (length > 0 ? length : 0));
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
        if (orientation[s] < 0 || orientation[s] > 7 || seen[orientation[s]]) return false;
        seen[orientation[s]] = true;
    }
    for (int s = 0; s < 8; ++s) {
        for (int t = s + 1; t < 8; ++t) {
            bool slotsAdjacent = ChannelsDiffering(s, t) == 1;
            bool cornersAdjacent = ChannelsDiffering(orientation[s], orientation[t]) == 1;
            if (slotsAdjacent != cornersAdjacent) return false;
        }
    }
    return true;
}

void SetIdentityOrientation(int8_t orientation[8]) {
    for (int s = 0; s < 8; ++s) orientation[s] = static_cast<int8_t>(s);
}

void SetDefaultPickedColors(Rgb pickedColors[pickSlotCount]) {
    for (int slot = 0; slot < pickSlotCount; ++slot) pickedColors[slot] = defaultPickedColors[slot];
}

void ComputeAxisVectors(ViewerModel& model) {
    const double steps = static_cast<double>(model.granularity - 1);
    const int32_t* origin = cornerColors[model.orientation[7]];
    for (int k = 0; k < 3; ++k) {
        const int32_t* end = cornerColors[model.orientation[6 - k]];
        for (int channel = 0; channel < 3; ++channel) {
            // Difference in integers, quotient in double precision.
            const int32_t difference = end[channel] - origin[channel];
            model.axisVectors[k][channel] = static_cast<double>(difference) / steps;
        }
    }
}

void DeriveGeometry(ViewerModel& model) {
    model.cellStep = CellStepFor(model.granularity);
    model.dotRadius = DotRadiusFor(model.cellStep);
    ComputeAxisVectors(model);
}

void FormatHexColorText(Rgb color, char text[hexColorTextSize]) {
    std::snprintf(text, hexColorTextSize, "%02x %02x %02x", color.r, color.g, color.b);
    for (char* p = text; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}
