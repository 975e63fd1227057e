/*
 * Picks a font name for a role from an ordered table of candidates, asking the caller's callbacks
 * what is installed. ChooseInstalledFace first lets ChooseFace go through the Japanese candidates,
 * then widens the search to the message face, the last resorts and any listed face. The order
 * within each list is the order of preference.
 */
#include "common/face_choice.h"

const std::vector<FaceRule>& FaceRules() {
    // Built on the first call and kept until exit, so the references handed out by FaceRuleFor
    // stay valid.
    static const std::vector<FaceRule> rules = {
        {FaceRole::dialog,
         L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af",  // ＭＳ Ｐゴシック
         L"MS PGothic",
         {L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI", L"IPAPGothic", L"Noto Sans CJK JP", L"Source Han Sans JP",
          L"VL PGothic", L"TakaoPGothic"},
         true,
         true,
         {L"Segoe UI", L"Tahoma", L"Microsoft Sans Serif", L"Arial", L"Liberation Sans", L"DejaVu Sans", L"Noto Sans"}},
        // The hex texts are ASCII: any fixed-pitch face draws them.
        {FaceRole::hexText,
         L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af",  // ＭＳ ゴシック
         L"MS Gothic",
         {L"IPAGothic", L"Noto Sans Mono CJK JP", L"VL Gothic", L"TakaoGothic", L"Consolas", L"Courier New"},
         false,
         false,
         {L"Liberation Mono", L"DejaVu Sans Mono", L"Noto Sans Mono", L"Courier"}},
    };
    return rules;
}

const FaceRule& FaceRuleFor(FaceRole role) {
    for (const FaceRule& rule : FaceRules()) {
        if (rule.role == role) return rule;
    }
    // A role without a row gets the dialog rule, so the table must never be empty.
    return FaceRules().front();
}

std::wstring ChooseFace(FaceRole role, const std::function<bool(const std::wstring&)>& isInstalled,
                        const std::vector<std::wstring>& shiftJisFaces) {
    const FaceRule& rule = FaceRuleFor(role);
    if (isInstalled(rule.wantedJapanese)) return rule.wantedJapanese;
    if (isInstalled(rule.wantedEnglish)) return rule.wantedEnglish;
    for (const wchar_t* face : rule.fallbacks) {
        if (isInstalled(face)) return face;
    }
    if (rule.anyShiftJisFace) {
        for (const std::wstring& face : shiftJisFaces) {
            // "@" faces are the same faces turned for vertical writing.
            if (!face.empty() && face[0] != L'@') return face;
        }
    }
    // Returned although not installed; ChooseInstalledFace therefore asks isInstalled again.
    return rule.wantedJapanese;
}

std::wstring ChooseInstalledFace(FaceRole role, const SystemFaces& system) {
    const std::wstring chosen = ChooseFace(role, system.isInstalled, system.shiftJisFaces);
    if (system.isInstalled(chosen)) return chosen;
    const FaceRule& rule = FaceRuleFor(role);
    if (rule.takesMessageFace && !system.messageFace.empty() && system.isInstalled(system.messageFace)) {
        return system.messageFace;
    }
    // With only Courier installed, hexText fails every step above and ends here at its fourth
    // entry.
    for (const wchar_t* face : rule.lastResorts) {
        if (system.isInstalled(face)) return face;
    }
    // The callback may be unset, and is called only once all named candidates have failed.
    if (system.anyFaces) {
        for (const std::wstring& face : system.anyFaces()) {
            if (!face.empty() && face[0] != L'@' && system.isInstalled(face)) return face;
        }
    }
    return chosen;
}
