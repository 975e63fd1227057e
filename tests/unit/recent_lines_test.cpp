// The recent colours' H lines of the settings file: how they are written, how
// every bad one is read, and how a leftover of a save that holds some of the
// optional lines is recognised.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "settings/leftover_text.h"
#include "settings/settings_text.h"
#include "tests/fuzz/settings_invariants.h"

using settings_check::StartupModel;

namespace {

// The start-up state with `count` recent colours, the newest (10, 20, 30).
ViewerModel WithRecent(size_t count) {
    ViewerModel m = StartupModel();
    for (size_t i = count; i-- > 0;) {
        const auto v = static_cast<uint8_t>(10 * i);
        AddRecentColour(m.recentColours,
                        {static_cast<uint8_t>(v + 10), static_cast<uint8_t>(v + 20), static_cast<uint8_t>(255 - v)});
    }
    return m;
}

std::string ListText(const RecentColours& recent) {
    std::string text;
    for (size_t i = 0; i < recent.count; ++i) {
        const Rgb c = recent.colours[i];
        text += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + " ";
    }
    return text;
}

const char* const seventeen =
    "T0=0\nT1=1\nT2=2\nT3=3\nT4=4\nT5=5\nT6=6\nT7=7\nC0=220,220,220\nC1=250,250,250\nC2=170,170,170\nC3= 90, 90, "
    "90\nM0=8\nM1=1\nM2=1\nM3=0\nM4=0\n";

TEST(RecentLines, WrittenAfterTheOtherLinesNewestFirst) {
    EXPECT_EQ(FormatSettingsText(StartupModel()), seventeen) << "no list, no H line: the file as it always was";

    ViewerModel m = StartupModel();
    AddRecentColour(m.recentColours, {1, 2, 3});
    AddRecentColour(m.recentColours, {250, 10, 90});
    EXPECT_EQ(FormatSettingsText(m), std::string(seventeen) + "H0=250, 10, 90\nH1=  1,  2,  3\n");

    m.copyNotation = 3;
    EXPECT_EQ(FormatSettingsText(m), std::string(seventeen) + "M5=3\nH0=250, 10, 90\nH1=  1,  2,  3\n")
        << "after M5 where it is written";

    const ViewerModel full = WithRecent(recentColourCapacity);
    const std::string text = FormatSettingsText(full);
    EXPECT_NE(text.find("\nH9=100,110,165\n"), std::string::npos) << text;
    ViewerModel reread = StartupModel();
    EXPECT_EQ(ReadSettingsText(reread, text), 17u + recentColourCapacity);
    EXPECT_EQ(ListText(reread.recentColours), ListText(full.recentColours));
}

// Each case's lines follow the 17 lines of a file whose granularity is 16; a
// bad H line is skipped, and neither the other H lines nor any other key is lost.
TEST(RecentLines, ABadLineIsSkippedAndNothingElseIsLost) {
    const struct {
        const char* what;
        const char* lines;
        const char* list;
    } cases[] = {
        {"no H line", "", ""},
        {"one line", "H0=250, 10, 90\n", "250,10,90 "},
        {"two lines", "H0=250, 10, 90\nH1=  0,  0,  0\n", "250,10,90 0,0,0 "},
        {"in any order", "H1=  0,  0,  0\nH0=250, 10, 90\n", "250,10,90 0,0,0 "},
        {"with CR LF", "H0=250, 10, 90\r\nH1=  1,  1,  1\r\n", "250,10,90 1,1,1 "},
        {"a last line without a line end", "H0=250, 10, 90", "250,10,90 "},
        {"a channel out of range", "H0=250, 10, 90\nH1=256,  0,  0\nH2=  2,  2,  2\n", "250,10,90 "},
        {"a negative channel", "H0= -1,  0,  0\nH1=  2,  2,  2\n", ""},
        {"wrong width: no padding", "H0=250,10,90\nH1=  2,  2,  2\n", ""},
        {"wrong width: one column too many", "H0=250, 10,  90\n", ""},
        {"wrong width: a channel missing", "H0=250, 10\n", ""},
        {"a plus sign", "H0=+50, 10, 90\n", ""},
        {"a letter in a channel", "H0=2x0, 10, 90\n", ""},
        {"trailing blanks", "H0=250, 10, 90  \n", ""},
        {"repeated key: the first good one stays", "H0=250, 10, 90\nH0=  1,  1,  1\nH1=  2,  2,  2\n",
         "250,10,90 2,2,2 "},
        {"a bad line does not hide a good one of its key", "H0=999, 10, 90\nH0=  1,  1,  1\n", "1,1,1 "},
        {"a gap: the lines after it are skipped", "H0=250, 10, 90\nH2=  2,  2,  2\nH3=  3,  3,  3\n", "250,10,90 "},
        {"no H0: nothing", "H1=  1,  1,  1\nH2=  2,  2,  2\n", ""},
        {"a colour twice is there once", "H0=  5,  5,  5\nH1=  6,  6,  6\nH2=  5,  5,  5\nH3=  7,  7,  7\n",
         "5,5,5 6,6,6 7,7,7 "},
        {"no separator in column 2", "H0:250, 10, 90\n", ""},
        {"a letter for the place", "Hx=250, 10, 90\n", ""},
        {"lower case", "h0=250, 10, 90\n", ""},
        {"all ten",
         "H0=  0,  0,  0\nH1=  1,  1,  1\nH2=  2,  2,  2\nH3=  3,  3,  3\nH4=  4,  4,  4\nH5=  5,  5,  "
         "5\nH6=  6,  6,  6\nH7=  7,  7,  7\nH8=  8,  8,  8\nH9=  9,  9,  9\n",
         "0,0,0 1,1,1 2,2,2 3,3,3 4,4,4 5,5,5 6,6,6 7,7,7 8,8,8 9,9,9 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = seventeen;
        text.replace(text.find("M0=8"), 4, "M0=16");
        ViewerModel m = StartupModel();
        ReadSettingsText(m, text + c.lines);
        EXPECT_EQ(ListText(m.recentColours), c.list);
        EXPECT_EQ(m.granularity, 16);
        // H lines in front of the others lose nothing either.
        ViewerModel first = StartupModel();
        ReadSettingsText(first, std::string(c.lines) + "\n" + text);
        EXPECT_EQ(ListText(first.recentColours), c.list);
        EXPECT_EQ(first.granularity, 16);
        EXPECT_EQ(settings_check::BrokenInvariant(m), "");
    }
}

// A file without H lines keeps the list it is read into; one with them
// replaces it.
TEST(RecentLines, AFileWithoutThemKeepsTheList) {
    ViewerModel m = WithRecent(3);
    ReadSettingsText(m, seventeen);
    EXPECT_EQ(m.recentColours.count, 3u);
    ReadSettingsText(m, "H0=  1,  2,  3\n");
    EXPECT_EQ(ListText(m.recentColours), "1,2,3 ");
}

// An H line is one of the program's keys for the test of links and files of
// several names, whatever its values; a line that only looks like one is not.
TEST(RecentLines, CountAsSettingsLines) {
    const struct {
        const char* text;
        size_t settings, foreign;
    } cases[] = {
        {"H0=250, 10, 90\n", 1, 0}, {"H9=  0,  0,  0\n", 1, 0}, {"H0=999\n", 1, 0}, {"H0=\n", 1, 0},
        {"Hx=1\n", 0, 1},           {"H0 250\n", 0, 1},         {"H\n", 0, 1},
    };
    for (const auto& c : cases) {
        ViewerModel m = StartupModel();
        const SettingsLineCounts counts = ReadSettingsTextCounting(m, std::string(seventeen) + c.text);
        EXPECT_EQ(counts.settingsLines, 17 + c.settings) << c.text;
        EXPECT_EQ(counts.foreignLines, c.foreign) << c.text;
    }
}

// Every combination of the optional lines, M5 there or not and none to all
// ten H lines: the saved text reads back, counts as the program's own, and is
// a whole text; every start of it is a text cut short, or a whole one where it
// ends after a line and only optional lines are missing.
TEST(SettingsLeftovers, EveryCombinationOfOptionalLinesIsOurs) {
    for (const bool withM5 : {false, true}) {
        for (size_t count = 0; count <= recentColourCapacity; ++count) {
            SCOPED_TRACE(testing::Message() << "M5 " << withM5 << ", " << count << " H lines");
            ViewerModel m = WithRecent(count);
            if (withM5) m.copyNotation = 5;
            const std::string text = FormatSettingsText(m);
            const std::string bytes = WithCrLfLineEnds(text);
            ViewerModel reread = StartupModel();
            const SettingsLineCounts counts = ReadSettingsTextCounting(reread, bytes);
            EXPECT_EQ(counts.settingsLines, 17 + (withM5 ? 1 : 0) + count);
            EXPECT_TRUE(CountsAsSettingsFile(counts));
            EXPECT_TRUE(settings_check::SamePersisted(reread, m));
            EXPECT_EQ(ClassifyLeftoverText(bytes), LeftoverText::whole);
            const size_t afterM4 = bytes.find("M4=0\r\n") + 6;
            for (size_t length = 0; length < bytes.size(); ++length) {
                const bool atLineEnd = length >= 2 && bytes.compare(length - 2, 2, "\r\n") == 0;
                const LeftoverText expected =
                    atLineEnd && length >= afterM4 ? LeftoverText::whole : LeftoverText::cutShort;
                ASSERT_EQ(ClassifyLeftoverText(bytes.substr(0, length)), expected) << length;
            }
        }
    }
}

TEST(SettingsLeftovers, OptionalLinesOutOfPlaceAreNotOurs) {
    const std::string base = WithCrLfLineEnds(seventeen);
    const struct {
        const char* what;
        std::string bytes;
        LeftoverText kind;
    } cases[] = {
        {"H0 right after M4", base + "H0=  1,  2,  3\r\n", LeftoverText::whole},
        {"M5 and H0", base + "M5=2\r\nH0=  1,  2,  3\r\n", LeftoverText::whole},
        {"H0 cut off after M5", base + "M5=2\r\nH0=  1", LeftoverText::cutShort},
        {"H0 cut off in its name", base + "H", LeftoverText::cutShort},
        {"M5 after H0", base + "H0=  1,  2,  3\r\nM5=2\r\n", LeftoverText::foreign},
        {"H1 without H0", base + "H1=  1,  2,  3\r\n", LeftoverText::foreign},
        {"a gap", base + "H0=  1,  2,  3\r\nH2=  1,  2,  4\r\n", LeftoverText::foreign},
        {"the start of a line after a gap", base + "H0=  1,  2,  3\r\nH2=", LeftoverText::foreign},
        {"H lines swapped", base + "H1=  1,  2,  3\r\nH0=  1,  2,  4\r\n", LeftoverText::foreign},
        {"H0 twice", base + "H0=  1,  2,  3\r\nH0=  1,  2,  3\r\n", LeftoverText::foreign},
        {"H0 not as written", base + "H0=1,2,3\r\n", LeftoverText::foreign},
        {"H0 out of range", base + "H0=256,  2,  3\r\n", LeftoverText::foreign},
        {"H0 before the 17", "H0=  1,  2,  3\r\n" + base, LeftoverText::foreign},
        {"H0 instead of M4", base.substr(0, base.find("M4=")) + "H0=  1,  2,  3\r\n", LeftoverText::foreign},
        {"a CR where a line should begin", base + "\r", LeftoverText::foreign},
        {"a CR alone", "\r", LeftoverText::foreign},
        {"a line cut off that runs on past what any save writes",
         base + "H0=" + std::string(LongestSavedText() - base.size(), ' '), LeftoverText::foreign},
        {"an eleventh H line", WithCrLfLineEnds(FormatSettingsText(WithRecent(10))) + "H0=  0,  0,  0\r\n",
         LeftoverText::foreign},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyLeftoverText(c.bytes), c.kind) << c.what;
}

// The longest text a save writes, every value at its widest and every
// optional line there, is a whole text of exactly that length, well inside
// what a read takes in; one byte more is no text of a save.
TEST(SettingsLeftovers, TheLongestSavedTextIsKnown) {
    ViewerModel m = WithRecent(recentColourCapacity);
    for (int8_t& entry : m.orientation) entry = std::numeric_limits<int8_t>::min();
    m.granularity = std::numeric_limits<int16_t>::min();
    m.interactionMode = m.cutMode = m.brightnessCorrection = m.copyNotation = std::numeric_limits<int8_t>::min();
    m.cutPosition = std::numeric_limits<int32_t>::min();
    const std::string bytes = WithCrLfLineEnds(FormatSettingsText(m));
    EXPECT_EQ(bytes.size(), LongestSavedText());
    EXPECT_LE(LongestSavedText(), settingsReadLimit);
    EXPECT_EQ(ClassifyLeftoverText(bytes), LeftoverText::whole);
    EXPECT_EQ(ClassifyLeftoverText(bytes + "\r"), LeftoverText::foreign);
}

}  // namespace
