// The checks that every settings file must pass, shared by the fuzz target and
// the unit test that replays its corpus.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cut_families.h"
#include "common/viewer_model.h"
#include "settings/file_names.h"
#include "settings/settings_text.h"

namespace settings_check {

// The state in which start-up reads the settings file, with the values that
// are derived later set to something recognisable so that changes show.
inline ViewerModel StartupModel() {
    ViewerModel m;
    SetIdentityOrientation(m.orientation);
    SetDefaultPickedColours(m.pickedColors);
    m.cellStep = 1.5;
    m.dotRadius = 3;
    m.axisVectors[1][2] = -7.0;
    const ScaledGeometry at100 = ScaledGeometryFor(baseDpi);
    m.cubeCenter = at100.cubeCenter;
    m.stripRect = {at100.stripLeft, 1, at100.stripRight, 2};
    m.directionCode = noDirection;
    return m;
}

inline bool SamePersisted(const ViewerModel& a, const ViewerModel& b) {
    return a.granularity == b.granularity && a.interactionMode == b.interactionMode && a.cutMode == b.cutMode &&
           a.cutPosition == b.cutPosition && a.brightnessCorrection == b.brightnessCorrection &&
           a.copyNotation == b.copyNotation && std::memcmp(a.orientation, b.orientation, sizeof a.orientation) == 0 &&
           std::memcmp(a.pickedColors, b.pickedColors, sizeof a.pickedColors) == 0 &&
           SameRecentColours(a.recentColours, b.recentColours);
}

inline bool SameNotPersisted(const ViewerModel& a, const ViewerModel& b) {
    return a.cellStep == b.cellStep && a.dotRadius == b.dotRadius &&
           std::memcmp(a.axisVectors, b.axisVectors, sizeof a.axisVectors) == 0 && a.cubeCenter.x == b.cubeCenter.x &&
           a.cubeCenter.y == b.cubeCenter.y && a.stripRect.left == b.stripRect.left &&
           a.stripRect.top == b.stripRect.top && a.stripRect.right == b.stripRect.right &&
           a.stripRect.bottom == b.stripRect.bottom && a.directionCode == b.directionCode;
}

// The first invariant of the viewer state that `m` breaks, or "".
inline std::string BrokenInvariant(const ViewerModel& m) {
    if (!IsOfferedGranularity(m.granularity)) return "granularity " + std::to_string(m.granularity);
    if (m.interactionMode < 0 || m.interactionMode > 4) return "interactionMode " + std::to_string(m.interactionMode);
    if (m.cutMode < 1 || m.cutMode > cutFamilyCount) return "cutMode " + std::to_string(m.cutMode);
    if (m.cutPosition < 0 || m.cutPosition > cutPositionMax) return "cutPosition " + std::to_string(m.cutPosition);
    if (m.brightnessCorrection < 0 || m.brightnessCorrection > 1) {
        return "brightnessCorrection " + std::to_string(m.brightnessCorrection);
    }
    if (m.copyNotation < 1 || m.copyNotation > copyNotationCount) {
        return "copyNotation " + std::to_string(m.copyNotation);
    }
    if (!IsCubeSymmetry(m.orientation)) return "orientation is no symmetry of the cube";
    if (m.recentColours.count > recentColourCapacity) return "more recent colours than the list holds";
    for (size_t i = 0; i < m.recentColours.count; ++i)
        for (size_t j = 0; j < i; ++j)
            if (SameRgb(m.recentColours.colours[i], m.recentColours.colours[j])) return "a recent colour twice";
    return "";
}

// Hands out the text a few bytes at a time, so that reading must not depend
// on where the file's blocks end.
struct DribbleSource {
    std::string_view text;
    size_t step;
};

inline size_t ReadDribble(void* context, char* buffer, size_t capacity) {
    DribbleSource& source = *static_cast<DribbleSource*>(context);
    size_t n = source.step;
    if (n > capacity) n = capacity;
    if (n > source.text.size()) n = source.text.size();
    if (n > 0) std::memcpy(buffer, source.text.data(), n);
    source.text.remove_prefix(n);
    source.step = source.step % 7 + 1;
    return n;
}

// Reads `input` as a settings file into the start-up state and returns what
// went wrong, or "" when everything holds: the invariants are kept, nothing
// but the settings changed, reading in small blocks gives the same state, and
// the state written out reads back to itself.
inline std::string CheckSettingsInput(std::string_view input) {
    const ViewerModel start = StartupModel();
    ViewerModel m = start;
    ReadSettingsText(m, input);

    std::string broken = BrokenInvariant(m);
    if (!broken.empty()) return "broken invariant: " + broken;
    if (!SameNotPersisted(m, start)) return "a field that is not a setting changed";

    ViewerModel dribbled = start;
    DribbleSource source{input, 1};
    ReadSettings(dribbled, ReadDribble, &source);
    if (!SamePersisted(dribbled, m)) return "reading in small blocks gave another state";

    const std::string written = FormatSettingsText(m);
    ViewerModel reread = start;
    ReadSettingsText(reread, written);
    if (!SamePersisted(reread, m)) return "the written state reads back differently:\n" + written;
    return "";
}

// Reads `input` as a module path of UTF-16 code units, two bytes each, and
// returns what the settings path made from it breaks, or "": the folders stay
// as they are, and only the file name's extension (from its last ".") is
// replaced by ".ini", or ".ini" is appended to a name without one; the path
// is never the module path itself, in any case.
inline std::string CheckSettingsPath(std::string_view input) {
    std::u16string module;
    for (size_t i = 0; i + 1 < input.size(); i += 2) {
        module.push_back(static_cast<char16_t>(static_cast<unsigned char>(input[i]) |
                                               static_cast<unsigned char>(input[i + 1]) << 8));
    }
    const std::u16string path = SettingsPathFromModulePath<char16_t>(module);
    if (module.empty()) return path.empty() ? "" : "a path from an empty module path";
    const std::u16string ini = u".ini";
    if (path.size() < ini.size() || path.compare(path.size() - ini.size(), ini.size(), ini) != 0) {
        return "the path does not end in .ini";
    }
    const std::u16string stem = path.substr(0, path.size() - ini.size());
    if (module.compare(0, stem.size(), stem) != 0) return "the path does not begin with the module path";
    const std::u16string removed = module.substr(stem.size());
    const size_t lastSeparator = module.find_last_of(u"\\/");
    const size_t nameStart = lastSeparator == std::u16string::npos ? 0 : lastSeparator + 1;
    if (stem.size() < nameStart) return "a folder's name was cut";
    const size_t lastDot = module.rfind(u'.');
    const bool iniProgram = lastDot != std::u16string::npos && lastDot >= nameStart &&
                            IsIniExtension(std::u16string_view(module).substr(lastDot));
    if (removed.empty()) {
        if (module.find(u'.', nameStart) != std::u16string::npos && !iniProgram) return "the extension was kept";
    } else if (removed[0] != u'.' || removed.find(u'.', 1) != std::u16string::npos) {
        return "something other than the last extension was removed";
    } else if (iniProgram) {
        return "the settings path is the program's own";
    }
    return "";
}

}  // namespace settings_check
