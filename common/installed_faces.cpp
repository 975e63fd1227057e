#include "common/installed_faces.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/owned.h"

namespace {

struct Enumerated {
    std::vector<std::wstring> names;
    bool fixedPitchOnly = false;
};

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
    auto& faces = *reinterpret_cast<Enumerated*>(found);
    if (!faces.fixedPitchOnly || (font->lfPitchAndFamily & 0x3) == FIXED_PITCH) faces.names.push_back(font->lfFaceName);
    return 1;
}

// The names under which GDI lists the faces of `face` in `charSet`, every
// face when `face` is empty, sorted and each once. Asked by name, GDI finds a
// face under any of its names, the English and the localised one alike.
std::vector<std::wstring> ListedFaces(HDC dc, const std::wstring& face, BYTE charSet, bool fixedPitchOnly) {
    LOGFONTW query = {};
    query.lfCharSet = charSet;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    Enumerated found;
    found.fixedPitchOnly = fixedPitchOnly;
    EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&found), 0);
    std::sort(found.names.begin(), found.names.end());
    found.names.erase(std::unique(found.names.begin(), found.names.end()), found.names.end());
    return found.names;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// A small font of the face named, for asking what the system draws for it.
OwnedGdiObject<HFONT> QueryFont(const std::wstring& face) {
    LOGFONTW query = {};
    query.lfHeight = -12;
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    return OwnedGdiObject<HFONT>(CreateFontIndirectW(&query));
}

// Whether the system draws `face` itself when asked for it, and not a face it
// puts in its place (Wine answers a face it lacks with any face it has): the
// face a font of that name selects must be the name asked for, or a name GDI
// lists for it. `fixedPitch` asks for a face of fixed pitch too.
bool DrawsAsItself(HDC dc, const std::wstring& face, bool fixedPitch) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    const std::vector<std::wstring> names = ListedFaces(dc, face, DEFAULT_CHARSET, false);
    if (names.empty()) return false;
    const OwnedGdiObject<HFONT> font = QueryFont(face);
    const SelectedObject selected = Select(dc, font.get());
    wchar_t drawn[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, drawn);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // The flag is named the other way round: set for a variable pitch.
    if (fixedPitch && (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0) return false;
    if (SameName(drawn, face)) return true;
    return std::any_of(names.begin(), names.end(), [&](const std::wstring& name) { return SameName(drawn, name); });
}

std::wstring MessageFace() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
    return metrics.lfMessageFont.lfFaceName;
}

}  // namespace

std::wstring InstalledFaceFor(FaceRole role) {
    const WindowDC screen = TakeWindowDC(nullptr);
    const HDC dc = screen.get();
    const bool fixedPitch = role == FaceRole::hexText;
    SystemFaces system;
    system.isInstalled = [dc, fixedPitch](const std::wstring& face) { return DrawsAsItself(dc, face, fixedPitch); };
    if (FaceRuleFor(role).anyShiftJisFace) system.shiftJisFaces = ListedFaces(dc, L"", SHIFTJIS_CHARSET, false);
    system.messageFace = MessageFace();
    system.anyFaces = [dc, fixedPitch] { return ListedFaces(dc, L"", DEFAULT_CHARSET, fixedPitch); };
    return ChooseInstalledFace(role, system);
}

UiLanguage InstalledUiLanguage() {
    const std::wstring face = InstalledFaceFor(FaceRole::dialog);
    const WindowDC screen = TakeWindowDC(nullptr);
    const HDC dc = screen.get();
    const OwnedGdiObject<HFONT> font = QueryFont(face);
    const SelectedObject selected = Select(dc, font.get());
    const std::u16string characters = JapaneseLabelCharacters();
    const std::wstring text(characters.begin(), characters.end());
    std::vector<WORD> glyphs(text.size(), 0xFFFF);
    if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR) {
        return UiLanguage::japanese;
    }
    return ChooseUiLanguage([&](char16_t c) { return glyphs[text.find(static_cast<wchar_t>(c))] != 0xFFFF; });
}
