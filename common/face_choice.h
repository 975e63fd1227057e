// Which installed face draws a text: the program's own face for it (ＭＳ Ｐゴシック
// for the labels, the panel template's face; ＭＳ ゴシック for the hex texts)
// where the system has it, otherwise the first installed one of a fixed list
// of faces with the Japanese glyphs, so that no label turns into a row of boxes.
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
    const wchar_t* wantedJapanese;  // the program's own face for the role, under its Japanese name
    const wchar_t* wantedEnglish;   // the same face under its English name
    // Tried in order when neither name of the wanted face is installed.
    std::vector<const wchar_t*> fallbacks;
    // Whether, after the fallbacks, any installed face with the Shift-JIS
    // character set will do.
    bool anyShiftJisFace;
    // Where the system has none of the faces above: whether the system's
    // message face will do, and then the common faces tried in order, before
    // any installed face of the kind at all.
    bool takesMessageFace;
    std::vector<const wchar_t*> lastResorts;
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

// What the system has, for ChooseInstalledFace.
struct SystemFaces {
    // Whether the system draws that very face for the name (not another one
    // it puts in its place), of the pitch the role needs.
    std::function<bool(const std::wstring&)> isInstalled;
    // The installed faces with the Shift-JIS character set, in the order to try them.
    std::vector<std::wstring> shiftJisFaces;
    // The face the system shows its messages in.
    std::wstring messageFace;
    // Every installed face of the pitch the role needs, in order; asked only
    // when nothing else is there.
    std::function<std::vector<std::wstring>()> anyFaces;
};

// The face to use for `role`, always one the system has: ChooseFace's where
// it is installed; otherwise, for the panel, the system's message face, then
// the rule's common faces, then any installed face of the pitch the role
// needs. Only a system without any such face gets ChooseFace's answer.
std::wstring ChooseInstalledFace(FaceRole role, const SystemFaces& system);
