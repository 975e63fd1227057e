#include "common/viewer_model.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int GranularityChoiceValue(int index) {
    return std::atoi(granularityChoices[index]);
}

bool IsOfferedGranularity(int granularity) {
    for (int i = 0; i < granularityChoiceCount; ++i) {
        if (GranularityChoiceValue(i) == granularity) return true;
    }
    return false;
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
    const Rgb defaults[pickSlotCount] = {{220, 220, 220}, {250, 250, 250}, {170, 170, 170}, {90, 90, 90}};
    for (int slot = 0; slot < pickSlotCount; ++slot) pickedColors[slot] = defaults[slot];
}

void ComputeSectorAngles(double sectorAngles[5]) {
    const double root3 = 1.7320508075688772;
    sectorAngles[0] = std::atan2(0.0, 1.0);
    sectorAngles[1] = std::atan2(root3, 1.0);
    sectorAngles[2] = std::atan2(-root3, 1.0);
    sectorAngles[3] = std::atan2(root3, -1.0);
    sectorAngles[4] = std::atan2(-root3, -1.0);
}

void DeriveStepAndRadius(ViewerModel& model) {
    model.cellStep = CellStepFor(model.granularity);
    model.dotRadius = DotRadiusFor(model.cellStep);
}

void FormatHexColorText(Rgb color, char text[hexColorTextSize]) {
    std::snprintf(text, hexColorTextSize, "%02x %02x %02x", color.r, color.g, color.b);
    for (char* p = text; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}
