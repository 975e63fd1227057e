#include "panel/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A small extended template, built field by field as a resource compiler lays it out.
struct TemplateBuilder {
    std::vector<uint8_t> bytes;

    void Word(uint32_t value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    void DoubleWord(uint32_t value) {
        Word(value & 0xFFFF);
        Word(value >> 16);
    }
    void String(const std::wstring& text) {
        for (wchar_t c : text) Word(static_cast<uint32_t>(c));
        Word(0);
    }
    void Align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

constexpr uint32_t childWithFont = 0x50000040;  // WS_CHILD | WS_VISIBLE | DS_SETFONT
const std::wstring japaneseFace = L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af";

struct Fixture {
    std::vector<uint8_t> bytes;
    size_t faceEnd = 0;  // just after the face's terminator
    size_t itemsAt = 0;
};

// Header with a menu and class of the given kinds, a title, a 9-point font
// and two items: a button with a text and a trackbar named by its class.
Fixture MakeTemplate(const std::wstring& face, uint32_t style = childWithFont, bool menuOrdinal = false,
                     const std::wstring& title = L"") {
    TemplateBuilder t;
    t.Word(1);
    t.Word(0xFFFF);
    t.DoubleWord(0);
    t.DoubleWord(0);
    t.DoubleWord(style);
    t.Word(2);
    for (int v : {0, 0, 102, 341}) t.Word(static_cast<uint32_t>(v));
    if (menuOrdinal) {
        t.Word(0xFFFF);
        t.Word(7);
    } else {
        t.Word(0);
    }
    t.String(L"Class");
    t.String(title);
    t.Word(9);
    t.Word(400);
    t.Word(0x0100);
    t.String(face);
    Fixture fixture;
    fixture.faceEnd = t.bytes.size();
    t.Align();
    fixture.itemsAt = t.bytes.size();
    // Item 1: a button, class by ordinal, text "OK", no data.
    t.DoubleWord(0);
    t.DoubleWord(0);
    t.DoubleWord(0x50010000);
    for (int v : {1, 2, 30, 14}) t.Word(static_cast<uint32_t>(v));
    t.DoubleWord(101);
    t.Word(0xFFFF);
    t.Word(0x0080);
    t.String(L"OK");
    t.Word(0);
    t.Align();
    // Item 2: a trackbar, class by name.
    t.DoubleWord(0);
    t.DoubleWord(0);
    t.DoubleWord(0x50010016);
    for (int v : {0, 1, 16, 339}) t.Word(static_cast<uint32_t>(v));
    t.DoubleWord(102);
    t.String(L"msctls_trackbar32");
    t.String(L"Slider1");
    t.Word(0);
    fixture.bytes = t.bytes;
    return fixture;
}

TEST(DialogTemplateFace, ReadsTheFontsFace) {
    const Fixture plain = MakeTemplate(japaneseFace);
    EXPECT_EQ(DialogTemplateFace(plain.bytes.data(), plain.bytes.size()), japaneseFace);
    const Fixture other = MakeTemplate(L"Tahoma", childWithFont, true, L"A title");
    EXPECT_EQ(DialogTemplateFace(other.bytes.data(), other.bytes.size()), L"Tahoma");
}

// Faces of every length modulo four move the items by a different amount;
// each time the header keeps its fields, the new face reads back, and the
// items follow byte for byte from a double-word boundary.
TEST(DialogTemplateWithFace, PutsTheFaceInAndKeepsTheItemsAligned) {
    const Fixture original = MakeTemplate(japaneseFace);
    const size_t faceAt = original.faceEnd - (japaneseFace.size() + 1) * 2;
    for (const std::wstring face :
         {L"A", L"IPAPGothic", L"MS UI Gothic", L"Noto Sans CJK JP", L"VL PGothic", japaneseFace.c_str(), L""}) {
        SCOPED_TRACE(testing::Message() << face.size() << " characters");
        const std::vector<uint8_t> out = DialogTemplateWithFace(original.bytes.data(), original.bytes.size(), face);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(DialogTemplateFace(out.data(), out.size()), face);
        EXPECT_EQ(out.size() % 4, original.bytes.size() % 4);
        const size_t items = out.size() - (original.bytes.size() - original.itemsAt);
        EXPECT_EQ(items % 4, 0u);
        EXPECT_TRUE(std::equal(original.bytes.begin() + static_cast<long>(original.itemsAt), original.bytes.end(),
                               out.begin() + static_cast<long>(items)));
        EXPECT_TRUE(std::equal(original.bytes.begin(), original.bytes.begin() + 26, out.begin()));
        for (size_t at = faceAt - 6; at < faceAt; ++at) EXPECT_EQ(out[at], original.bytes[at]) << at;
    }
}

TEST(DialogTemplateWithFace, TheSameFaceGivesTheSameBytes) {
    const Fixture original = MakeTemplate(japaneseFace, childWithFont, true, L"T");
    EXPECT_EQ(DialogTemplateWithFace(original.bytes.data(), original.bytes.size(), japaneseFace), original.bytes);
}

TEST(DialogTemplateWithFace, RefusesWhatIsNotAnExtendedTemplateWithAFont) {
    Fixture noFont = MakeTemplate(japaneseFace, 0x50000000);
    EXPECT_TRUE(DialogTemplateWithFace(noFont.bytes.data(), noFont.bytes.size(), L"X").empty());
    EXPECT_EQ(DialogTemplateFace(noFont.bytes.data(), noFont.bytes.size()), L"");
    Fixture oldKind = MakeTemplate(japaneseFace);
    oldKind.bytes[2] = 0;  // no 0xFFFF signature: a plain DLGTEMPLATE
    EXPECT_TRUE(DialogTemplateWithFace(oldKind.bytes.data(), oldKind.bytes.size(), L"X").empty());
    EXPECT_TRUE(DialogTemplateWithFace(nullptr, 0, L"X").empty());
}

// A template cut off anywhere up to the end of its face is refused without
// reading past its end (the sanitizers watch).
TEST(DialogTemplateWithFace, RefusesATemplateCutOffBeforeItsFaceEnds) {
    const Fixture original = MakeTemplate(japaneseFace, childWithFont, false, L"Title");
    const size_t faceEnd = original.faceEnd;
    for (size_t size = 0; size < faceEnd; ++size) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> cut(original.bytes.begin(), original.bytes.begin() + static_cast<long>(size));
        EXPECT_TRUE(DialogTemplateWithFace(cut.data(), cut.size(), L"IPAPGothic").empty());
        EXPECT_EQ(DialogTemplateFace(cut.data(), cut.size()), L"");
    }
    const std::vector<uint8_t> headerOnly(original.bytes.begin(), original.bytes.begin() + static_cast<long>(faceEnd));
    EXPECT_EQ(DialogTemplateFace(headerOnly.data(), headerOnly.size()), japaneseFace);
}

}  // namespace
