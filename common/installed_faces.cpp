#include "common/installed_faces.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "common/owned.h"

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
    return 1;
}

// Asked by name, GDI finds a face under any of its names, the English and the
// localised one alike, which a list of all faces gives only one of.
bool IsFaceInstalled(HDC dc, const std::wstring& face) {
    if (face.size() >= LF_FACESIZE) return false;
    LOGFONTW query = {};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &query, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// Every face with the Shift-JIS character set, by name, so that the choice
// does not hang on the order in which the system lists them.
std::vector<std::wstring> ShiftJisFaces(HDC dc) {
    LOGFONTW query = {};
    query.lfCharSet = SHIFTJIS_CHARSET;
    std::vector<std::wstring> faces;
    EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

}  // namespace

std::wstring InstalledFaceFor(FaceRole role) {
    const WindowDC screen = TakeWindowDC(nullptr);
    const HDC dc = screen.get();
    const auto installed = [dc](const std::wstring& face) { return IsFaceInstalled(dc, face); };
    std::vector<std::wstring> shiftJis;
    if (FaceRuleFor(role).anyShiftJisFace) shiftJis = ShiftJisFaces(dc);
    return ChooseFace(role, installed, shiftJis);
}
