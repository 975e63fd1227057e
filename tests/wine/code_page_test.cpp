// The program under another ANSI code page and in a new user's prefix. This
// test runs three times: first in the Japanese prefix (code page 932), where it
// keeps a picture of the main window's whole client area beside itself, then in
// a Western prefix (code page 1252) with the same fonts, and in a Western
// prefix made by wineboot alone, without the Japanese faces' replacements. In
// both, the client area must match that picture pixel for pixel.
// TINTBOX_EXPECTED_CODE_PAGE says which code page the run has, and
// TINTBOX_PREFIX_NAME, where set, names its picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <cwctype>

#include "app/commands.h"
#include "common/viewer_state.h"
#include "render/plot.h"
#include "support/app_session.h"

namespace {

UINT ExpectedCodePage() {
    const char* value = std::getenv("TINTBOX_EXPECTED_CODE_PAGE");
    return value ? static_cast<UINT>(std::strtoul(value, nullptr, 10)) : 0;
}

std::wstring PrefixName(UINT codePage) {
    const char* value = std::getenv("TINTBOX_PREFIX_NAME");
    if (!value) return std::to_wstring(codePage);
    return std::wstring(value, value + std::strlen(value));
}

std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring result = path;
    result.erase(result.rfind(L'\\') + 1);
    return result + name;
}

// Colours row by row from the top, blue in the low byte, as a 32-bit DIB holds them.
struct ClientPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

ClientPicture CaptureClientArea(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    ClientPicture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    BITMAPINFO info = TopDownBitmapInfo(picture.width, picture.height);
    HDC windowDC = GetDC(window);
    HDC dc = CreateCompatibleDC(windowDC);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, picture.width, picture.height, windowDC, 0, 0, SRCCOPY);
    GdiFlush();
    if (bits) std::memcpy(picture.pixels.data(), bits, picture.pixels.size() * sizeof(uint32_t));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, windowDC);
    return picture;
}

// A 32-bit bottom-up .bmp file, so that a picture can also be looked at.
void WriteBitmapFile(const std::wstring& path, const ClientPicture& picture) {
    const uint32_t pixelBytes = static_cast<uint32_t>(picture.pixels.size() * 4);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + pixelBytes;
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = picture.height - 1; y >= 0; --y) {
        out.write(reinterpret_cast<const char*>(&picture.pixels[static_cast<size_t>(y) * picture.width]),
                  static_cast<std::streamsize>(picture.width) * 4);
    }
}

bool ReadBitmapFile(const std::wstring& path, ClientPicture& picture) {
    std::ifstream in(path.c_str(), std::ios::binary);
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER header = {};
    in.read(reinterpret_cast<char*>(&file), sizeof file);
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (!in || file.bfType != 0x4D42 || header.biBitCount != 32 || header.biHeight <= 0) return false;
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        in.read(reinterpret_cast<char*>(&picture.pixels[static_cast<size_t>(y) * picture.width]),
                static_cast<std::streamsize>(picture.width) * 4);
    }
    return static_cast<bool>(in);
}

testing::AssertionResult SameClientArea(const ClientPicture& actual, const ClientPicture& expected) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return testing::AssertionFailure() << "client area " << actual.width << " x " << actual.height << " not "
                                           << expected.width << " x " << expected.height;
    }
    int differing = 0;
    std::string first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const size_t i = static_cast<size_t>(y) * actual.width + x;
            if ((actual.pixels[i] & 0xFFFFFFu) == (expected.pixels[i] & 0xFFFFFFu)) continue;
            if (++differing <= 5) first += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ, first at" << first;
}

// The letter that follows "&" in a menu text, upper-cased; 0 for none.
wchar_t MenuLetter(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}

struct MenuItem {
    UINT id;
    std::wstring text;
};

std::vector<MenuItem> WindowMenuItems() {
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    std::vector<MenuItem> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) continue;
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, position), text});
    }
    return items;
}

// The window menu's own items of the system have ids from SC_SIZE (0xF000) up.
bool IsProgramItem(const MenuItem& item) {
    return item.id < SC_SIZE;
}

class CodePageTest : public ProgramTest {};

TEST(CodePage, IsTheOneThePrefixWasMadeWith) {
    ASSERT_NE(ExpectedCodePage(), 0u) << "TINTBOX_EXPECTED_CODE_PAGE is not set";
    EXPECT_EQ(GetACP(), ExpectedCodePage());
}

TEST_F(CodePageTest, TheClientAreaIsTheSameAsUnderTheJapaneseCodePage) {
    const UINT codePage = ExpectedCodePage();
    ASSERT_EQ(GetACP(), codePage);
    for (int round = 0; round < 5; ++round) {
        PumpMessages();
        Sleep(50);
    }
    const ClientPicture picture = CaptureClientArea(viewer.mainWindow);
    ASSERT_GT(picture.width, 600);
    ASSERT_GT(picture.height, 500);
    const std::wstring reference = BesideThisProgram(L"client_area_932.bmp");
    if (codePage == 932) {
        WriteBitmapFile(reference, picture);
        return;
    }
    ClientPicture japanese;
    ASSERT_TRUE(ReadBitmapFile(reference, japanese)) << "the run under code page 932 left no picture";
    WriteBitmapFile(BesideThisProgram((L"client_area_" + PrefixName(codePage) + L".bmp").c_str()), picture);
    EXPECT_TRUE(SameClientArea(picture, japanese));
}

// Every text of the panel is drawn with a face that has all its glyphs: no
// label turns into a row of boxes, whatever faces the prefix has.
TEST_F(CodePageTest, EveryPanelTextHasItsGlyphsInItsFace) {
    int texts = 0;
    for (HWND control = GetWindow(viewer.controlPanel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        wchar_t text[64] = {};
        const int length = GetWindowTextW(control, text, 64);
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        // The slider and the spin carry a name but draw no text.
        if (length == 0 || font == nullptr) continue;
        ++texts;
        HDC dc = GetDC(control);
        HGDIOBJ previous = SelectObject(dc, font);
        WORD glyphs[64] = {};
        GetGlyphIndicesW(dc, text, length, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        for (int i = 0; i < length; ++i) {
            EXPECT_NE(glyphs[i], 0xFFFF) << "control " << GetDlgCtrlID(control) << ", character " << i << " (U+"
                                         << std::hex << static_cast<unsigned>(text[i]) << std::dec
                                         << ") has no glyph in its face " << face;
        }
    }
    EXPECT_GE(texts, 10);  // the labels and the hex texts
}

TEST_F(CodePageTest, TheWindowMenuReadsBackTheProgramsOwnTexts) {
    HMENU menu = GetSystemMenu(viewer.mainWindow, FALSE);
    wchar_t text[128] = {};
    ASSERT_GT(GetMenuStringW(menu, copyColoursCommand, text, 128, MF_BYCOMMAND), 0);
    EXPECT_EQ(std::wstring(text), L"\u8272\u3092\u30b3\u30d4\u30fc(&O)\tCtrl+C");  // 色をコピー(&O)
}

// Alt+Space and a letter must reach the standard items as every Windows user
// expects: the program's own items take none of their letters (Restore, Move,
// miNimise, maXimise, Close), nor the A of the item that Wine adds. Size, which
// a window of fixed size greys, is the one exception: its S is the palette's.
TEST_F(CodePageTest, TheProgramsOwnItemsTakeNoLetterOfAStandardItem) {
    const std::vector<MenuItem> items = WindowMenuItems();
    std::wstring standardLetters = L"RMNXCA";
    for (const MenuItem& item : items) {
        if (!IsProgramItem(item) && item.id != SC_SIZE && MenuLetter(item.text)) {
            standardLetters += MenuLetter(item.text);
        }
    }
    int programItems = 0;
    std::wstring programLetters;
    for (const MenuItem& item : items) {
        if (!IsProgramItem(item)) continue;
        ++programItems;
        const wchar_t letter = MenuLetter(item.text);
        SCOPED_TRACE(testing::Message() << "item " << item.id);
        ASSERT_NE(letter, 0) << "every item of the program has a letter";
        EXPECT_EQ(standardLetters.find(letter), std::wstring::npos);
        EXPECT_EQ(programLetters.find(letter), std::wstring::npos) << "two items of the program share a letter";
        programLetters += letter;
    }
    EXPECT_GT(programItems, 0);
}

}  // namespace
