/*
 * Checks the texts of the recent colours' items: access key, hex code and nearest colour name, and
 * the wording for an empty list.
 */
#include "app/recent_colour_items.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cuts each character to one byte, which suits ASCII only; the Japanese text below is compared as
// UTF-16.
std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(RecentColourItems, KeyHexAndNearestName) {
    const struct {
        // Counts from 0 while the keys start at 1, so index 9 gets key 0.
        size_t index;
        Rgb colour;
        const char* text;
    } cases[] = {
        {0, {255, 0, 0}, "&1 #FF0000\tred"},
        {1, {250, 10, 90}, "&2 #FA0A5A\tcrimson"},
        {8, {0, 0, 0}, "&9 #000000\tblack"},
        {9, {255, 255, 255}, "&0 #FFFFFF\twhite"},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(RecentColourItemText(c.index, c.colour)), c.text) << c.index;
}

TEST(RecentColourItems, AccessKeysOneToNineThenZero) {
    std::string keys;
    for (size_t i = 0; i < 10; ++i) keys += static_cast<char>(RecentColourAccessKey(i));
    EXPECT_EQ(keys, "1234567890");
}

TEST(RecentColourItems, TheEmptyListsItemInEachLanguage) {
    EXPECT_EQ(std::u16string(NoRecentColourText(UiLanguage::japanese)), u"(\u306a\u3057)");
    EXPECT_EQ(std::u16string(NoRecentColourText(UiLanguage::english)), u"(none)");
}

}  // namespace
