#include "common/face_choice.h"

const std::vector<FaceRule>& FaceRules() {
    static const std::vector<FaceRule> rules = {
        {FaceRole::dialog,
         L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af",  // ＭＳ Ｐゴシック
         L"MS PGothic",
         {L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI", L"IPAPGothic", L"Noto Sans CJK JP", L"Source Han Sans JP",
          L"VL PGothic", L"TakaoPGothic"},
         true},
        // The hex texts are ASCII: any fixed-pitch face draws them.
        {FaceRole::hexText,
         L"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af",  // ＭＳ ゴシック
         L"MS Gothic",
         {L"IPAGothic", L"Noto Sans Mono CJK JP", L"VL Gothic", L"TakaoGothic", L"Consolas", L"Courier New"},
         false},
    };
    return rules;
}

const FaceRule& FaceRuleFor(FaceRole role) {
    for (const FaceRule& rule : FaceRules()) {
        if (rule.role == role) return rule;
    }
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
    return rule.wantedJapanese;
}
