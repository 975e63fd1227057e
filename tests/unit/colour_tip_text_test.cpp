// The tooltip text of a slot: its colour in every notation, its nearest CSS
// name and, for colours 1 to 3, the contrast with the background.
#include "panel/colour_tip_text.h"

#include <gtest/gtest.h>

namespace {

const Rgb colours[pickSlotCount] = {{220, 220, 220}, {250, 10, 90}, {0, 0, 0}, {90, 90, 90}};

}  // namespace

TEST(ColourTipText, AColourTellsItsNotationsNameAndContrast) {
    EXPECT_EQ(ColourTipText(1, colours),
              u"\u8272\uff11\r\n"
              u"#FA0A5A\r\nFA0A5A\r\nrgb(250, 10, 90)\r\n250, 10, 90\r\nhsl(340, 96%, 51%)\r\n"
              u"oklch(62.89% 0.2486 13.76)\r\n0.980, 0.039, 0.353\r\n0x005A0AFA\r\n"
              u"\u8fd1\u3044\u8272\u540d: crimson (\u0394E 0.0687)\r\n"
              u"\u80cc\u666f\u3068\u306e\u30b3\u30f3\u30c8\u30e9\u30b9\u30c8\u6bd4 2.91:1\r\n"
              u"\u901a\u5e38\u306e\u6587\u5b57 AA \u00d7  AAA \u00d7  /  \u5927\u304d\u306a\u6587\u5b57 AA \u00d7");
}

TEST(ColourTipText, TheVerdictsFollowTheRatioAgainstTheBackground) {
    struct Case {
        int slot;
        const char16_t* contrast;
    };
    const Case cases[] = {
        // Black on light grey: 15.31:1, every verdict passes.
        {2,
         u"\u6bd4 15.31:1\r\n\u901a\u5e38\u306e\u6587\u5b57 AA \u25cb  AAA \u25cb  /  \u5927\u304d\u306a\u6587\u5b57 "
         u"AA \u25cb"},
        // Dark grey on light grey: 5.03:1, shown cut to 5.02, AA passes, AAA does not.
        {3,
         u"\u6bd4 5.02:1\r\n\u901a\u5e38\u306e\u6587\u5b57 AA \u25cb  AAA \u00d7  /  \u5927\u304d\u306a\u6587\u5b57 AA "
         u"\u25cb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const std::u16string text = ColourTipText(c.slot, colours);
        const std::u16string contrast = c.contrast;
        ASSERT_GE(text.size(), contrast.size());
        EXPECT_EQ(text.substr(text.size() - contrast.size()), contrast);
    }
}

TEST(ColourTipText, TheBackgroundHasNoContrastWithItself) {
    EXPECT_EQ(ColourTipText(0, colours),
              u"\u80cc\u666f\r\n"
              u"#DCDCDC\r\nDCDCDC\r\nrgb(220, 220, 220)\r\n220, 220, 220\r\nhsl(0, 0%, 86%)\r\n"
              u"oklch(89.45% 0.0000 0.00)\r\n0.863, 0.863, 0.863\r\n0x00DCDCDC\r\n"
              u"\u8fd1\u3044\u8272\u540d: gainsboro (\u0394E 0.0000)");
}
