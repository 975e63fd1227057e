/*
 * Checks which font face is picked for the dialog and for the hex texts, using invented sets of
 * installed faces, so the result does not depend on the fonts of the machine running the tests.
 * The ChooseFace tests pass a predicate for what is installed and a list of Shift-JIS faces. The
 * ChooseInstalledFace test goes through SystemFacesFor, which turns a FaceSet into the callbacks
 * of a SystemFaces for one role. Both tables run every row once per role, because the same fonts
 * can give the two roles different answers.
 */
#include "common/face_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The dialog's last resort as well as its wanted face: the tests expect this name back even when
// nothing is installed, so getting it does not prove that the face exists.
const std::wstring msPGothic = L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af";
const std::wstring msGothic = L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af";

struct Case {
    const char* machine;
    std::set<std::wstring> installed;
    std::vector<std::wstring> shiftJis;
    std::wstring dialog;
    std::wstring hexText;
};

// Installed faces in, the faces of the two roles out.
TEST(ChooseFace, TakesTheWantedFaceOrTheFirstInstalledFallback) {
    // Sets iterate in sorted order, so the row with TakaoPGothic and VL PGothic tells the two
    // orders apart: Takao sorts first, yet VL is expected. In the Droid row the name with the
    // leading @, a face for vertical text, comes first in the Shift-JIS list and must be passed
    // over.
    const Case cases[] = {
        {"Japanese Windows", {msPGothic, msGothic, L"MS UI Gothic", L"Meiryo UI"}, {msPGothic}, msPGothic, msGothic},
        {"Windows with the supplemental fonts under English names",
         {L"MS PGothic", L"MS Gothic", L"Yu Gothic UI", L"Consolas"},
         {},
         L"MS PGothic",
         L"MS Gothic"},
        {"Windows 10 without them", {L"Yu Gothic UI", L"Meiryo UI", L"Consolas"}, {}, L"Yu Gothic UI", L"Consolas"},
        {"a bare Wine prefix with the IPA pair",
         {L"IPAGothic", L"IPAPGothic", L"DejaVu Sans"},
         {},
         L"IPAPGothic",
         L"IPAGothic"},
        {"Ubuntu",
         {L"Noto Sans CJK JP", L"Noto Sans Mono CJK JP", L"DejaVu Sans"},
         {},
         L"Noto Sans CJK JP",
         L"Noto Sans Mono CJK JP"},
        {"a list's order wins over the system's",
         {L"TakaoPGothic", L"VL PGothic", L"TakaoGothic", L"VL Gothic"},
         {},
         L"VL PGothic",
         L"VL Gothic"},
        {"only another Japanese face",
         {L"Droid Sans Fallback", L"Courier New"},
         {L"@Droid Sans Fallback", L"Droid Sans Fallback"},
         L"Droid Sans Fallback",
         L"Courier New"},
        {"no Japanese face at all", {L"Tahoma"}, {}, msPGothic, msGothic},
        {"the Japanese name wins over the English one",
         {msPGothic, L"MS PGothic", msGothic, L"MS Gothic"},
         {},
         msPGothic,
         msGothic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        const auto installed = [&c](const std::wstring& face) { return c.installed.count(face) != 0; };
        EXPECT_EQ(ChooseFace(FaceRole::dialog, installed, c.shiftJis), c.dialog);
        EXPECT_EQ(ChooseFace(FaceRole::hexText, installed, c.shiftJis), c.hexText);
    }
}

// The hex texts must stay fixed pitch: a proportional Shift-JIS face never
// stands in for them.
TEST(ChooseFace, OnlyTheDialogTakesAnyShiftJisFace) {
    // With nothing installed, only the Shift-JIS list or the wanted name can supply the answer.
    const auto nothing = [](const std::wstring&) { return false; };
    EXPECT_EQ(ChooseFace(FaceRole::dialog, nothing, {L"@Some Mincho", L"Some Mincho"}), L"Some Mincho");
    EXPECT_EQ(ChooseFace(FaceRole::hexText, nothing, {L"Some Mincho"}), msGothic);
    EXPECT_EQ(ChooseFace(FaceRole::dialog, nothing, {L"@Only Vertical"}), msPGothic);
}

TEST(FaceRules, OneRuleForEachRole) {
    for (FaceRole role : {FaceRole::dialog, FaceRole::hexText}) {
        int rules = 0;
        // Each comparison adds 0 or 1, so a sum of 1 rules out both a missing rule and a
        // duplicate.
        for (const FaceRule& rule : FaceRules()) rules += rule.role == role;
        EXPECT_EQ(rules, 1);
        EXPECT_EQ(FaceRuleFor(role).role, role);
    }
}

// The faces a system has, each proportional or of fixed pitch, as
// InstalledFaceFor gives them to ChooseInstalledFace for each role.
struct FaceSet {
    std::set<std::wstring> proportional;
    std::set<std::wstring> fixedPitch;
    // May name a face that is in neither set, as Tahoma in the first row of the table below; it
    // must then not be chosen.
    std::wstring messageFace;
};

// The callbacks keep a reference to the set, so it must outlive the returned SystemFaces; the
// pitch flag is a local and is captured by value.
SystemFaces SystemFacesFor(const FaceSet& set, FaceRole role) {
    const bool fixed = role == FaceRole::hexText;
    SystemFaces system;
    system.isInstalled = [&set, fixed](const std::wstring& face) {
        return set.fixedPitch.count(face) != 0 || (!fixed && set.proportional.count(face) != 0);
    };
    // Handed over for both roles without a check of pitch or presence, so leaving it out for the
    // hex texts is up to ChooseInstalledFace.
    system.messageFace = set.messageFace;
    system.anyFaces = [&set, fixed] {
        // The set merges duplicates and sorts the names, which puts @Vertical ahead of Beta Sans;
        // the row expecting Beta Sans therefore shows that vertical faces are skipped.
        std::set<std::wstring> all = set.fixedPitch;
        if (!fixed) all.insert(set.proportional.begin(), set.proportional.end());
        return std::vector<std::wstring>(all.begin(), all.end());
    };
    return system;
}

// Where neither the wanted faces nor their fallbacks are there, the panel
// takes the message face, then a common face, then any face there is; the
// hex texts a common face of fixed pitch, then any of fixed pitch. Never a
// face that is not installed, while there is one that is.
TEST(ChooseInstalledFace, AFaceThatIsThereWhenNoJapaneseOneIs) {
    struct InstalledCase {
        const char* machine;
        FaceSet faces;
        std::wstring dialog;
        std::wstring hexText;
    };
    // In the Aqua Mono row that face is installed, of fixed pitch and first in sorted order, yet
    // the hex texts must get DejaVu Sans Mono: a common face comes before any other.
    const InstalledCase cases[] = {
        {"DejaVu alone, the message face missing",
         {{L"DejaVu Sans", L"DejaVu Math TeX Gyre", L"DejaVu Serif"}, {L"DejaVu Sans Mono"}, L"Tahoma"},
         L"DejaVu Sans",
         L"DejaVu Sans Mono"},
        {"the message face there",
         {{L"Noto Sans", L"Tahoma"}, {L"Courier New"}, L"Noto Sans"},
         L"Noto Sans",
         L"Courier New"},
        {"a message face of fixed pitch: the panel's, never the hex texts'",
         {{L"Zeta Sans"}, {L"Aqua Mono", L"DejaVu Sans Mono"}, L"Aqua Mono"},
         L"Aqua Mono",
         L"DejaVu Sans Mono"},
        {"the common faces in their order",
         {{L"Arial", L"Tahoma"}, {L"Courier", L"Liberation Mono"}, L""},
         L"Tahoma",
         L"Liberation Mono"},
        {"none of the common faces: any face, a proportional one for the hex texts never",
         {{L"@Vertical", L"Zeta Sans", L"Beta Sans"}, {L"Omega Mono"}, L"Gone UI"},
         L"Beta Sans",
         L"Omega Mono"},
        {"a Japanese face wins over all of them",
         {{L"IPAPGothic", L"Tahoma"}, {L"IPAGothic"}, L"Tahoma"},
         L"IPAPGothic",
         L"IPAGothic"},
        {"the wanted face, under a replacement", {{msPGothic, L"Tahoma"}, {msGothic}, L"Tahoma"}, msPGothic, msGothic},
        {"nothing at all: the wanted names", {{}, {}, L"Tahoma"}, msPGothic, msGothic},
    };
    for (const InstalledCase& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(ChooseInstalledFace(FaceRole::dialog, SystemFacesFor(c.faces, FaceRole::dialog)), c.dialog);
        EXPECT_EQ(ChooseInstalledFace(FaceRole::hexText, SystemFacesFor(c.faces, FaceRole::hexText)), c.hexText);
    }
}

}  // namespace
