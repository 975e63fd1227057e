// Which installed face draws a text: the face the design names where the
// system has it, otherwise the first installed one of a fixed list of faces
// with the Japanese glyphs, so that no label turns into a row of boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class FaceRole {
    dialog,   // the panel's labels: proportional, Japanese
    hexText,  // the hex colour texts: fixed pitch, ASCII only
};

struct FaceRule {
    FaceRole role;
    const wchar_t* wantedJapanese;  // the face the design names, under its Japanese name
    const wchar_t* wantedEnglish;   // the same face under its English name
    // Tried in order when neither name of the wanted face is installed.
    std::vector<const wchar_t*> fallbacks;
    // Whether, after the fallbacks, any installed face with the Shift-JIS
    // character set will do.
    bool anyShiftJisFace;
};

// One rule for each role.
const std::vector<FaceRule>& FaceRules();

const FaceRule& FaceRuleFor(FaceRole role);

// The face to use for `role`. `isInstalled` tells whether the system has a
// face of that name; `shiftJisFaces` lists the installed faces with the
// Shift-JIS character set, in the order to try them. When nothing fits, the
// wanted face's Japanese name is the answer, and the system substitutes.
std::wstring ChooseFace(FaceRole role, const std::function<bool(const std::wstring&)>& isInstalled,
                        const std::vector<std::wstring>& shiftJisFaces);
