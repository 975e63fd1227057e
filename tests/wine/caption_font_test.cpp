// The prefix's fonts as Wine's own window frames need them: Wine draws the
// caption buttons (minimise, maximise, close) as glyphs of Marlett, and shows
// letters in their place when a request for Marlett gets another face.

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(CaptionFont, RequestForMarlettSelectsMarlettWithTheButtonGlyphs) {
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Marlett");
    ASSERT_NE(font, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HGDIOBJ previous = SelectObject(dc, font);

    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof face, face);
    EXPECT_STREQ(face, "Marlett");

    // Minimise, maximise, restore and close are the characters 0, 1, 2 and r.
    WORD glyphs[4] = {};
    ASSERT_EQ(GetGlyphIndicesA(dc, "012r", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 4u);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF);

    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
}

}  // namespace
