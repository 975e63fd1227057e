/*
 * Checks with GoogleTest how viewer settings are turned into text, read back from bytes, and how
 * the settings file and its temporary files are named and recognised. Most reader tests put a text
 * into a fresh start-up state, apply the expected changes to a second one and compare the two as
 * written text, so they lean on the writer tests to hold first. Values are judged in two steps:
 * lines store numbers cut to the width of their field, then the finished state is checked and
 * invalid values are replaced. The later tests work on plain strings and need no files on disk.
 */
#include "settings/settings_text.h"
#include "settings/file_checksum.h"
#include "settings/file_names.h"
#include "settings/leftover_text.h"
#include "settings/long_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/default_state.h"
#include "tests/fuzz/settings_invariants.h"
#include "tests/unit/render_test_model.h"

using settings_check::StartupModel;

namespace {

// A mirror image of the cube: the red and green channels swapped.
const int8_t redGreenSwapped[8] = {0, 2, 1, 3, 6, 5, 4, 7};

// The line count returned by the reader is dropped here; CountsTheSettingsLines checks it.
// Starting from a fresh model on each call matters because keys absent from the text keep what the
// model held, so a shared model would carry values from one case into the next.
ViewerModel ReadFromStartup(const std::string& text) {
    ViewerModel m = StartupModel();
    ReadSettingsText(m, text);
    return m;
}

std::string Repeat(size_t count, char c) {
    return std::string(count, c);
}

// `text` as a UTF-16 file with its byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian = false) {
    // Neither mark holds a zero byte, so building the string from a C literal keeps both bytes.
    // The text behind it does hold zero bytes and is therefore appended one char at a time.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        // Splits one UTF-16 unit, not one character: U+FF10 gives high 0xFF and low 0x10, while a
        // character outside the basic plane arrives as two units and so takes four bytes.
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace

// The comparison is byte for byte and the text has bare LF line ends; CR LF is added in a separate
// step by WithCrLfLineEnds.
TEST(SettingsWriter, DefaultStateGivesTheSeventeenDefaultLines) {
    EXPECT_EQ(FormatSettingsText(StartupModel()), defaultSettingsText);
}

// The expected text has no M5 line because the notation is left at its start value.
TEST(SettingsWriter, WritesSignedValuesAndPadsChannels) {
    ViewerModel m = StartupModel();
    std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation);
    // -128 is no corner of the cube. The writer prints what the state holds without checking it,
    // and it must print the int8_t as a number, not as a character.
    m.orientation[7] = -128;
    m.pickedColors[0] = {0, 5, 45};
    m.pickedColors[3] = {255, 100, 9};
    m.granularity = 256;
    m.interactionMode = rotateMode;
    m.cutMode = 3;
    m.cutPosition = 32767;
    m.brightnessCorrection = 1;
    EXPECT_EQ(FormatSettingsText(m),
              "T0=0\nT1=2\nT2=1\nT3=3\nT4=6\nT5=5\nT6=4\nT7=-128\n"
              "C0=  0,  5, 45\nC1=250,250,250\nC2=170,170,170\nC3=255,100,  9\n"
              "M0=256\nM1=4\nM2=3\nM3=32767\nM4=1\n");
}

// The notation copied in last is written only once one other than the first
// was chosen, after the seventeen lines, so that a program that never copies
// in another notation writes the file it always wrote.
TEST(SettingsWriter, WritesTheNotationOnlyWhereItIsNotTheFirst) {
    // Notation 1 expects the 17 default lines alone; notation 2 expects the same lines followed by
    // "M5=2", which makes 18. The upper bound comes from copyNotationCount, so a notation added
    // there is covered here too.
    for (int notation = 1; notation <= copyNotationCount; ++notation) {
        SCOPED_TRACE(notation);
        ViewerModel m = StartupModel();
        m.copyNotation = static_cast<int8_t>(notation);
        const std::string expected =
            std::string(defaultSettingsText) + (notation == 1 ? "" : "M5=" + std::to_string(notation) + "\n");
        EXPECT_EQ(FormatSettingsText(m), expected);
        // The reread model starts at notation 1, so for the higher notations the M5 line alone can
        // bring the value back.
        ViewerModel reread = StartupModel();
        EXPECT_EQ(ReadSettingsText(reread, expected), notation == 1 ? 17u : 18u);
        EXPECT_EQ(reread.copyNotation, notation);
    }
}

TEST(SettingsReader, AFileWithoutTheNotationKeepsTheFirstOrTheOneBefore) {
    ViewerModel m = StartupModel();
    ReadSettingsText(m, defaultSettingsText);
    EXPECT_EQ(m.copyNotation, startCopyNotation);
    // 7 differs from the start value, so a reader that reset absent keys to their defaults would
    // be caught.
    m.copyNotation = 7;
    ReadSettingsText(m, "M0=16\n");
    EXPECT_EQ(m.copyNotation, 7) << "reading changes only the keys a file holds";
}

// One state is built for each granularity on offer, and the remaining fields are varied with the
// same index so that they take different valid values without a full product of combinations.
TEST(SettingsReader, WrittenStatesReadBackUnchanged) {
    std::vector<ViewerModel> states;
    for (int i = 0; i < granularityChoiceCount; ++i) {
        ViewerModel m = StartupModel();
        m.granularity = granularityChoices[i];
        m.interactionMode = static_cast<int8_t>(i % 5);
        m.cutMode = static_cast<int8_t>(1 + i % 3);
        // The steps reach the bound exactly: 7 * 4681 = 32767. Index 8 would give 37448, which the
        // reader rejects, so more than eight granularity choices would need a smaller step here.
        m.cutPosition = i == 0 ? cutPositionMax : i * 4681;
        m.brightnessCorrection = static_cast<int8_t>(i % 2);
        m.copyNotation = static_cast<int8_t>(1 + i % copyNotationCount);
        // The array must be a symmetry of the cube as a whole, or reading would replace it with
        // the identity and the round trip would fail. Even indices keep the start-up orientation.
        if (i % 2) std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation);
        for (int s = 0; s < 4; ++s) {
            // The casts may wrap, which does no harm since a channel accepts each value from 0 to
            // 255: index 7 gives a blue of 259, stored as 3.
            m.pickedColors[s] = {static_cast<uint8_t>(s * 80 + i), static_cast<uint8_t>(255 - i),
                                 static_cast<uint8_t>(i * 37)};
        }
        states.push_back(m);
    }
    for (const ViewerModel& written : states) {
        const std::string text = FormatSettingsText(written);
        SCOPED_TRACE(text);
        ViewerModel m = StartupModel();
        ReadSettingsText(m, text);
        // Comparing the persisted fields directly, not the written texts, also catches a value
        // that the writer would leave out.
        EXPECT_TRUE(settings_check::SamePersisted(m, written));
    }
}

// Each file text is read into the start-up state; the expected state is the
// start-up state with the listed changes. States are compared by their
// written form, which shows every setting.
TEST(SettingsReader, ReadsFileTextsIntoTheExpectedState) {
    struct Case {
        const char* what;
        std::string text;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // states its change in full.
        void (*change)(ViewerModel&);
    };
    // Used where the text leaves the start-up state as it was, either because no line addresses a
    // key or because the value read fails its check and the start-up value comes back.
    const auto none = [](ViewerModel&) {};
    // A rejected value brings back the state from before the whole read, not the value of an
    // earlier line: "M0=16" then "M0=5" ends at 8, and "M1=0" then "M1=-1" ends at 1. With 300
    // zeros before "16", the first piece holds "M0=" and 256 zeros, which reads as 0 and is
    // rejected; the second piece starts with a digit and has no key.
    const std::vector<Case> cases = {
        {"no lines at all", "", none},
        {"the default file", defaultSettingsText, none},
        {"only M0=16", "M0=16\n", [](ViewerModel& m) { m.granularity = 16; }},
        {"last line without line end", "M1=3\nM0=16",
         [](ViewerModel& m) {
             m.granularity = 16;
             m.interactionMode = 3;
         }},
        {"CR LF line ends", "M0=32\r\nM2=2\r\nC1=  1,  2,  3\r\n",
         [](ViewerModel& m) {
             m.granularity = 32;
             m.cutMode = 2;
             m.pickedColors[1] = {1, 2, 3};
         }},
        {"empty lines", "\n\r\n\nM0=4\n\n", [](ViewerModel& m) { m.granularity = 4; }},
        {"one-character lines", "M\nT\n0\nM0=12\nC", [](ViewerModel& m) { m.granularity = 12; }},
        {"a colour line of only its kind sets slot 0 to 0, 0, 0", "C\nC1=  1,  2,  3\nC\r\n",
         [](ViewerModel& m) {
             m.pickedColors[0] = {0, 0, 0};
             m.pickedColors[1] = {1, 2, 3};
         }},
        {"column 2 is not looked at", "M0:16\nM1 2\nC1x  7x  8x  9",
         [](ViewerModel& m) {
             // The colour columns are fixed: red is read from columns 3 to 5, green from 7 to 9
             // and blue from 11 on, counted from 0. Columns 2, 6 and 10 hold an x here and are
             // skipped like the usual separators.
             m.granularity = 16;
             m.interactionMode = 2;
             m.pickedColors[1] = {7, 8, 9};
         }},
        {"white space and sign before a number", "M3= \t +77\nM1=\v-0",
         [](ViewerModel& m) {
             // Blanks, tabs and one sign may stand before the digits, as for the C library's
             // number parsing.
             m.cutPosition = 77;
             // The start value of this mode is 1, so the 0 read from "-0" is visible as a change.
             m.interactionMode = 0;
         }},
        {"a number stops at its first non-digit", "M3=12x34\nM0=1 6", [](ViewerModel& m) { m.cutPosition = 12; }},

        // What the C runtime's text mode makes of the bytes.
        {"a UTF-8 byte-order mark before the first line", "\xEF\xBB\xBFM0=16\nM1=3\n",
         [](ViewerModel& m) {
             m.granularity = 16;
             m.interactionMode = 3;
         }},
        {"a byte-order mark later on is part of its line", "M0=16\n\xEF\xBB\xBFM0=32\n\xEF\xBB\xBF",
         [](ViewerModel& m) { m.granularity = 16; }},
        {"only part of a byte-order mark", "\xEF\xBBM0=16\n\xEFM1=3", none},
        {"Ctrl-Z ends the text", "M0=16\n\x1AM0=32\nM1=3\n", [](ViewerModel& m) { m.granularity = 16; }},
        {"Ctrl-Z ends a line too",
         "M1=3\nM0=1\x1A"
         "6\n",
         [](ViewerModel& m) { m.interactionMode = 3; }},
        {"a CR alone stays in its line", "M3=5\rM0=16\nM1=\r3\n",
         [](ViewerModel& m) {
             // "M0=16" is the tail of the M3 line here, since a CR alone ends no line; the number
             // 5 stops at the CR. In the M1 line the CR counts as white space before the 3.
             m.cutPosition = 5;
             m.interactionMode = 3;
         }},
        {"CR CR LF keeps one CR", "M1=3\r\r\nM0=16\r\r\r\n",
         [](ViewerModel& m) {
             // The CR that stays in the line is no digit, so it merely ends the number.
             m.granularity = 16;
             m.interactionMode = 3;
         }},
        {"CR LF counts as one character of a piece", Repeat(257, 'x') + "\r\nM0=16\r\n",
         [](ViewerModel& m) { m.granularity = 16; }},
        {"a CR LF across the 4096-byte blocks", Repeat(4095, '\n') + "\r\nM0=16\r\nM1=3\r\n",
         [](ViewerModel& m) {
             // 4095 line feeds put the CR on the last byte of the first 4096-byte block and its LF
             // on the first byte of the next, so the pair must be recognised across two reads.
             m.granularity = 16;
             m.interactionMode = 3;
         }},
        {"what lies past the first MiB is ignored", Repeat(settingsReadLimit - 11, '\n') + "M1=3\nM0=16\nM0=32\n",
         [](ViewerModel& m) {
             // "M1=3" and "M0=16" with their line feeds are 5 + 6 = 11 bytes, which fill the limit
             // exactly. The M0=32 line starts on the first byte past it and has no effect.
             m.granularity = 16;
             m.interactionMode = 3;
         }},

        // Range checks of the modes and of the correction.
        {"interactionMode 7", "M1=7", [](ViewerModel& m) { m.interactionMode = 1; }},
        {"interactionMode -1", "M1=0\nM1=-1", [](ViewerModel& m) { m.interactionMode = 1; }},
        {"interactionMode 0 stays", "M1=0", [](ViewerModel& m) { m.interactionMode = 0; }},
        {"interactionMode 260 is stored as 4", "M1=260", [](ViewerModel& m) { m.interactionMode = rotateMode; }},
        {"cutMode 0", "M2=0", [](ViewerModel& m) { m.cutMode = 1; }},
        {"cutMode 4", "M2=4", [](ViewerModel& m) { m.cutMode = 1; }},
        {"cutMode 3 stays", "M2=3", [](ViewerModel& m) { m.cutMode = 3; }},
        {"correction 5 leaves cutMode alone", "M2=2\nM4=5", [](ViewerModel& m) { m.cutMode = 2; }},
        {"correction 1 stays", "M4=1", [](ViewerModel& m) { m.brightnessCorrection = 1; }},
        {"correction 2", "M4=2", none},
        {"correction 257 is stored as 1", "M4=257", [](ViewerModel& m) { m.brightnessCorrection = 1; }},
        {"cutPosition at its bounds", "M3=32767", [](ViewerModel& m) { m.cutPosition = 32767; }},
        {"copyNotation 8 stays", "M5=8", [](ViewerModel& m) { m.copyNotation = 8; }},
        {"copyNotation 0", "M5=4\nM5=0", none},
        {"copyNotation 9", "M5=9", none},
        {"copyNotation 259 is stored as 3", "M5=259", [](ViewerModel& m) { m.copyNotation = 3; }},

        // Colour lines: fixed columns, low bits, short lines.
        {"300 is stored as 44 and -1 as 255", "C1=300, -1,  5",
         [](ViewerModel& m) {
             // The low 8 bits are kept: 300 - 256 = 44, and -1 + 256 = 255.
             m.pickedColors[1] = {44, 255, 5};
         }},
        {"R and G from three columns, B to the end", "C2=100200300400",
         [](ViewerModel& m) {
             // Red takes "100", the 2 falls in the separator column, green takes "003", the next 0
             // is skipped and blue takes the rest, "0400". 400 - 256 = 144.
             m.pickedColors[2] = {100, 3, 144};
         }},
        {"the default slot-3 line", "C3= 90, 91, 92",
         [](ViewerModel& m) {
             m.pickedColors[3] = {90, 91, 92};
         }},
        {"colour line ending after R", "C1=5",
         [](ViewerModel& m) {
             m.pickedColors[1] = {5, 0, 0};
         }},
        {"colour line ending inside G", "C1=12345",
         [](ViewerModel& m) {
             // Red takes "123", the 4 sits in the separator column and is lost, green gets the 5.
             // Blue has no characters left and becomes 0.
             m.pickedColors[1] = {123, 5, 0};
         }},
        {"colour line ending before R", "C1=\nC2",
         [](ViewerModel& m) {
             // A colour line is applied even when it has no numbers, so both slots turn to 0, 0, 0
             // and do not keep their start-up colours.
             m.pickedColors[1] = {0, 0, 0};
             m.pickedColors[2] = {0, 0, 0};
         }},
        {"a non-digit slot addresses slot 0", "Cx=  1,  2,  3\nC =  4,  5,  6",
         [](ViewerModel& m) {
             // Both lines end up in slot 0, one with x and one with a blank as its slot, and the
             // second overwrites the first.
             m.pickedColors[0] = {4, 5, 6};
         }},

        // Orientation lines.
        {"a mirror image", "T1=2\nT2=1\nT4=6\nT6=4",
         [](ViewerModel& m) { std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation); }},
        {"orientation entries keep 8 low bits", "T1=258\nT2=-255\nT4=6\nT6=4",
         [](ViewerModel& m) { std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation); }},

        // Lines that change nothing.
        {"unknown slots and keys",
         "T8=3\nT9=3\nC4=1,1,1\nC5=1,1,1\nC6=1,1,1\nC7=1,1,1\nC8=1,1,1\nC9=1,1,1\n"
         "M6=1\nM7=1\nM8=1\nM9=1\nMx=16\nM=16\n",
         none},
        {"other kinds, lower case included", "t0=5\nc0=1,1,1\nm0=16\nm1=0\nX0=1\n M0=16\n=M0=16\n0M0=16\n", none},

        // The later of two lines wins.
        {"same key twice", "M0=16\nM0=32\nC1=  1,  1,  1\nC1=  2,  2,  2",
         [](ViewerModel& m) {
             m.granularity = 32;
             m.pickedColors[1] = {2, 2, 2};
         }},
        {"a later invalid value still wins over an earlier one", "M1=3\nM1=9",
         [](ViewerModel& m) { m.interactionMode = 1; }},

        // Long lines come in pieces of at most 259 characters.
        {"the rest after 259 characters is a line of its own", Repeat(259, 'x') + "M0=16\n",
         [](ViewerModel& m) { m.granularity = 16; }},
        {"a piece is 259 characters, not 260", Repeat(258, 'x') + "M0=16\nM3=9" + Repeat(255, ' ') + "M4=1\n",
         [](ViewerModel& m) {
             // The first piece is 258 x and the M, so "0=16" is left over and addresses nothing.
             // "M3=9" with its 255 blanks is again 259 characters, which lets M4=1 start a piece
             // of its own. With pieces of 260 the M would be taken away and M4 lost.
             m.cutPosition = 9;
             m.brightnessCorrection = 1;
         }},
        {"a 259-character line before its CR LF",
         "M0=16" + Repeat(254, ' ') + "\r\nM0=" + Repeat(253, ' ') + "32\r\nM1=2",
         [](ViewerModel& m) {
             // "M0=16" and 254 blanks fill one piece, leaving the line end as an empty line. The
             // next line is 3 + 253 + 2 = 258 characters, so its line end is the 259th and the 32
             // is not split.
             m.granularity = 32;
             m.interactionMode = 2;
         }},

        // Numbers of any length keep the low bits of their value.
        {"2^64 + 5 as cutPosition", "M3=18446744073709551621", [](ViewerModel& m) { m.cutPosition = 5; }},
        {"a 40-digit number", "M3=1000000000000000000011572748559702820050",
         [](ViewerModel& m) { m.cutPosition = 1234; }},
        {"-(2^32 - 1) as cutPosition", "M3=-4294967295", [](ViewerModel& m) { m.cutPosition = 1; }},
        {"65552 as granularity is 16", "M0=65552", [](ViewerModel& m) { m.granularity = 16; }},
        {"a value split across pieces reads only its first piece", "M0=" + Repeat(300, '0') + "16", none},

        // Values that break the state's invariants.
        {"granularity not offered", "M0=16\nM0=5", none},
        {"granularity 0 from a line without value", "M0", none},
        {"cutPosition 32768", "M3=32768", none},
        {"cutPosition -1", "M3=-1", none},
        {"cutPosition 2^31", "M3=2147483648", none},
        {"an entry outside 0..7", "T1=2\nT2=1\nT4=6\nT6=4\nT3=8", none},
        {"a permutation that breaks adjacency", "T1=2\nT2=1", none},
        {"a repeated corner", "T7=0", none},
    };
    // No case depends on another one: each builds its own expected and its own read state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerModel expected = StartupModel();
        c.change(expected);
        // The writer does no checks, so an invalid value that slipped through the reader would
        // show up in the text. A failure also prints both texts, which names the key that differs.
        EXPECT_EQ(FormatSettingsText(ReadFromStartup(c.text)), FormatSettingsText(expected));
    }
}

// The edges of every key's valid values, each read into the start-up state:
// the lowest and the highest are kept, and one below and one above are what
// the key's check makes of them. A value outside a field that keeps every value
// of its width is stored by its low bits; any other comes back as the
// start-up value.
TEST(SettingsReader, TheEdgesOfEveryKeyReadAsItsCheckSays) {
    const auto symmetries = render_test::AllCubeSymmetries();
    for (size_t k = 0; k < settingsKeyCount; ++k) {
        const SettingsKey& key = settingsKeys[k];
        const int count = key.field.valueCount;
        // For a colour channel these are -1, 0, 255 and 256. Only the edges are tried, because a
        // value between them need not be valid: a granularity of 5 lies inside its bounds and is
        // still not offered.
        for (int32_t value : {key.low - 1, key.low, key.high, key.high + 1}) {
            SCOPED_TRACE(testing::Message() << key.name << " " << value);
            const bool valid = value >= key.low && value <= key.high;
            ViewerModel expected = StartupModel();
            std::string text;
            // The eight T entries are checked together. T0=7 alone, added to the start-up
            // orientation, would hold corner 7 twice and fall back to the identity, so a valid
            // edge needs seven matching neighbours.
            if (key.check == SettingsCheck::wholeOrientation && valid) {
                // The rest of a symmetry that holds the value in this slot.
                const int slot = key.name[1] - '0';
                // Any symmetry with the value in this slot will do; the first one found is used.
                const auto symmetry =
                    std::find_if(symmetries.begin(), symmetries.end(), [&](const auto& o) { return o[slot] == value; });
                // An ASSERT leaves the test at once, which keeps the end iterator from being
                // dereferenced below.
                ASSERT_NE(symmetry, symmetries.end());
                for (int s = 0; s < 8; ++s)
                    text += "T" + std::to_string(s) + "=" + std::to_string((*symmetry)[s]) + "\n";
                std::copy(symmetry->begin(), symmetry->end(), expected.orientation);
            }
            char line[64];
            // snprintf returns the length without the terminating zero, so each further call
            // starts on that zero and continues the text.
            int length = std::snprintf(line, sizeof line, "%s=", key.name);
            for (int i = 0; i < count; ++i) {
                // Colours need the padding to three characters to stay in their fixed columns: -1
                // gives "C1= -1, -1, -1" and 256 gives "C1=256,256,256". A key with one value is
                // written without padding.
                length += std::snprintf(line + length, sizeof line - static_cast<size_t>(length),
                                        count > 1 ? "%s%3d" : "%s%d", i > 0 ? "," : "", value);
            }
            // For a valid orientation entry this repeats a line already in the text with the same
            // value, so the order does not matter.
            text += line;
            const int32_t span = key.high - key.low + 1;
            // The remainder in C++ takes the sign of the dividend, so the span is added before the
            // second remainder. For bounds 0 and 255, -1 becomes (-1 + 256) % 256 = 255, and 256
            // becomes 0.
            const int32_t wrapped = ((value - key.low) % span + span) % span + key.low;
            for (int i = 0; i < count; ++i) {
                // A value outside the bounds of a key with a check stores nothing, which leaves
                // the start-up value as the expected one.
                if (valid) {
                    key.field.store(expected, i, static_cast<uint64_t>(value));
                } else if (key.check == SettingsCheck::none) {
                    key.field.store(expected, i, static_cast<uint64_t>(wrapped));
                }
            }
            const ViewerModel read = ReadFromStartup(text);
            EXPECT_EQ(FormatSettingsText(read), FormatSettingsText(expected)) << text;
            // An empty result means that no invariant is broken. This check does not rest on the
            // expected state, so a mistake in building that state cannot hide a broken one.
            EXPECT_EQ(settings_check::BrokenInvariant(read), "") << text;
        }
    }
}

// The fallback is the state passed in, not the defaults: 32 and 500 differ from the start values 8
// and 0, so the two cannot be confused.
TEST(SettingsReader, InvalidValuesKeepTheStateFromBeforeReading) {
    ViewerModel m = StartupModel();
    m.granularity = 32;
    m.cutPosition = 500;
    std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation);
    // 7 is no granularity on offer, 40000 lies above 32767 and 9 is no corner, so each line stores
    // a value that the final check has to undo.
    ReadSettingsText(m, "M0=7\nM3=40000\nT5=9\n");
    EXPECT_EQ(m.granularity, 32);
    EXPECT_EQ(m.cutPosition, 500);
    // A broken orientation falls back to the identity, not to the one before.
    const int8_t identity[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(std::memcmp(m.orientation, identity, sizeof identity), 0);
}

TEST(SettingsReader, FallsBackToStartValuesWhenTheEarlierStateIsInvalidToo) {
    ViewerModel m = StartupModel();
    ViewerModel before = m;
    before.granularity = 3;
    before.cutPosition = -4;
    m.granularity = 5;
    m.cutPosition = 32768;
    // Called directly, since both the state read and the one to fall back to must be invalid. The
    // first argument is corrected in place; the second is the source of the fallback values.
    FinishSettings(m, before);
    EXPECT_EQ(m.granularity, 8);
    EXPECT_EQ(m.cutPosition, 0);
}

// The text changes settings of each kind, so a store that ran into a neighbouring field would
// show. Its colour line is not padded: by the fixed columns it reads as 1, 3, 0, which makes no
// difference here because the picked colours are settings.
TEST(SettingsReader, LeavesFieldsThatAreNoSettingsAlone) {
    const ViewerModel start = StartupModel();
    ViewerModel m = start;
    ReadSettingsText(m, "M0=256\nM1=4\nT1=2\nT2=1\nT4=6\nT6=4\nC0=1,2,3\nX=1\n");
    EXPECT_TRUE(settings_check::SameNotPersisted(m, start));
}

TEST(SettingsReader, ReadsNoCharacterPastAPiece) {
    // Each piece sits at the very end of its own heap block, so that the
    // address sanitizer reports any read beyond its length.
    const char* pieces[] = {
        "T",           "T1", "T1=", "C",   "C2",   "C2=",  "C2=1", "C2=123", "C2=123,4", "C2=123,456",
        "C2=123,456,", "M",  "M0",  "M3=", "M3=-", "M3=+", "M3= ", "M1\r",   "M1=\r"};
    for (const char* text : pieces) {
        SCOPED_TRACE(text);
        const size_t length = std::strlen(text);
        // The vector copies the characters without the terminating zero and is exactly as long as
        // the piece. With a string literal, a read past the length would find that zero and go
        // unnoticed.
        std::vector<char> piece(text, text + length);
        ViewerModel m = StartupModel();
        // Applies one line without the checks that follow a whole read, so a value such as the
        // empty "M0" is stored but not judged here.
        ApplySettingsLine(m, piece.data(), piece.size());
        // A value whose columns lie past the end reads as 0.
        if (text[0] == 'C' && length >= 2) {
            // All the colour pieces of two or more characters address slot 2. The longest,
            // "C2=123,456,", has 11 characters, so blue would start at column 11, exactly the
            // first one past the end.
            EXPECT_EQ(m.pickedColors[2].b, 0);
        }
    }
}

// A file that never ends, like a link to /dev/zero: reading stops after the
// first MiB, with what that part held.
TEST(SettingsReader, StopsReadingAnEndlessFileAfterTheLimit) {
    struct Endless {
        // Counts the bytes given out so far; it also carries the position within the repeated line
        // from one call to the next.
        size_t handedOut = 0;
    } endless;
    // Captures nothing and gets its state through the context pointer. It fills the whole buffer
    // each time and so never reports an end; only the reader's own limit stops the loop.
    const auto source = [](void* context, char* buffer, size_t capacity) -> size_t {
        Endless& e = *static_cast<Endless*>(context);
        static const char line[] = "M0=16  \n";  // 8 bytes: the limit ends a line
        // The offset continues where the last call stopped, whatever buffer size is asked for. One
        // is taken off the size of the array to leave out its terminating zero.
        for (size_t i = 0; i < capacity; ++i) buffer[i] = line[(e.handedOut + i) % (sizeof line - 1)];
        e.handedOut += capacity;
        return capacity;
    };
    ViewerModel m = StartupModel();
    ReadSettings(m, source, &endless);
    EXPECT_EQ(m.granularity, 16);
    // The exact total also shows that the reader never asks for more than what is left of the
    // limit. 1048576 / 8 = 131072 whole lines.
    EXPECT_EQ(endless.handedOut, 1048576u);
}

// The limit is 1 MiB of the file's bytes: a line that ends on the last byte
// of it is read whole, one that ends a byte later is cut off, whatever the
// file's encoding.
TEST(SettingsReader, ReadsTheFirstMebibyteOfTheFileExactly) {
    struct Case {
        const char* what;
        std::string bytes;
        // 16 when the line was read whole, otherwise the start value 8. A line cut to "M0=1" also
        // ends at 8, because 1 is not offered.
        int16_t granularity;
    };
    // In single bytes, 1048571 + 5 = 1048576. In UTF-16 the mark counts too: 2 + 2 * 524282 + 2 *
    // 5 = 1048576, and one more line feed pushes the 6 out of the limit.
    const Case cases[] = {
        {"M0=16 ending on byte 1,048,576", std::string(1048571, '\n') + "M0=16", 16},
        {"M0=16 after 1,048,575 bytes", std::string(1048575, '\n') + "M0=16", 8},
        {"M0=16 a byte later, its 6 cut off", std::string(1048572, '\n') + "M0=16", 8},
        {"UTF-16: M0=16 ending on byte 1,048,576", Utf16(std::u16string(524282, u'\n') + u"M0=16"), 16},
        {"UTF-16: M0=16 a character later", Utf16(std::u16string(524283, u'\n') + u"M0=16"), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadFromStartup(c.bytes).granularity, c.granularity);
    }
}

// A UTF-16 file reads as the same text in single bytes would: one byte for
// each character, so that the columns stay where they are, and every
// character outside ASCII a byte that no key, digit or separator uses.
TEST(SettingsReader, ReadsUtf16FilesInEitherByteOrder) {
    struct Case {
        const char* what;
        std::u16string text;
        void (*change)(ViewerModel&);
    };
    const auto none = [](ViewerModel&) {};
    // The texts carry no mark of their own; Utf16 puts it in front. The case that starts with
    // U+FEFF therefore has two, and the second spoils the key of its first line.
    const std::vector<Case> cases = {
        {"a file as Notepad saves it", u"M0=16\r\nM1=3\r\nC1=  1,  2,  3\r\nT1=2\r\nT2=1\r\nT4=6\r\nT6=4\r\n",
         [](ViewerModel& m) {
             m.granularity = 16;
             m.interactionMode = 3;
             m.pickedColors[1] = {1, 2, 3};
             std::copy(redGreenSwapped, redGreenSwapped + 8, m.orientation);
         }},
        {"a character outside ASCII ends a number", u"M3=5\u00e97\nM0=1\uff16",
         [](ViewerModel& m) { m.cutPosition = 5; }},
        {"one column for a character outside ASCII", u"C1=\u00e9, 12,  3",
         [](ViewerModel& m) {
             // The é takes column 3, which leaves red at 0. Green starts at column 7, on the 2 of
             // "12", and blue at column 11 on the 3. Had the é taken two columns, green would read
             // 12.
             m.pickedColors[1] = {0, 2, 3};
         }},
        {"one column for a surrogate pair", u"C1=\U0001F600, 12,  3",
         [](ViewerModel& m) {
             // The pair is two units in the file but must give one byte, or the columns behind it
             // would shift by one.
             m.pickedColors[1] = {0, 2, 3};
         }},
        {"one column for a surrogate alone", u"C1=\xD800, 12,  3\nC2=\xDC00, 12,  3",
         [](ViewerModel& m) {
             // A high and a low surrogate without a partner are both tried; each takes one column,
             // and the comma after it is not swallowed as a second half.
             m.pickedColors[1] = m.pickedColors[2] = {0, 2, 3};
         }},
        {"a high surrogate before a line end", u"M3=7\xD800\r\nM0=16",
         [](ViewerModel& m) {
             // The CR behind the high surrogate must stay a character of its own. If it were taken
             // as the second half of a pair, the line end would be damaged.
             m.cutPosition = 7;
             m.granularity = 16;
         }},
        {"no kind outside ASCII", u"\uff2d0=16\nM\uff10=16\n", none},
        // Each of these characters has a key letter, a digit or "=" as its low byte.
        {"a character outside ASCII is not its low byte", u"\u014d0=16\nM\u01300=32\nM0=1\u0136\nC1=\u0131, 12,  3",
         [](ViewerModel& m) {
             // The low bytes of the four characters are "M", "0", "6" and "1". Cutting the units
             // to 8 bits would yield M0=16, M0=32, M0=16 and a red of 1; instead the first two
             // lines have no key, the third reads as 1 and is rejected, and red is 0.
             m.pickedColors[1] = {0, 2, 3};
         }},
        {"a second byte-order mark is a character of its line", u"\ufeffM0=16\nM1=3",
         [](ViewerModel& m) { m.interactionMode = 3; }},
        {"Ctrl-Z ends the text", u"M1=3\n\x1aM0=16\n", [](ViewerModel& m) { m.interactionMode = 3; }},
        {"nothing after the mark", u"", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerModel expected = StartupModel();
        c.change(expected);
        EXPECT_EQ(FormatSettingsText(ReadFromStartup(Utf16(c.text))), FormatSettingsText(expected)) << "little-endian";
        // The same expected state serves both byte orders, as the order must not affect the
        // result.
        EXPECT_EQ(FormatSettingsText(ReadFromStartup(Utf16(c.text, true))), FormatSettingsText(expected))
            << "big-endian";
    }
}

TEST(SettingsReader, ReadsTheBytesOfFilesWithoutAUtf16Mark) {
    struct Case {
        const char* what;
        std::string bytes;
        int16_t granularity;
    };
    // Without its mark, little-endian text has a zero byte where the slot digit should be, so it
    // holds no key. After a big-endian mark, the single bytes "M0=16" pair up as 0x4D30 and 0x3D31
    // with the 6 left over, which is no key either.
    const Case cases[] = {
        {"an odd byte at the end of a UTF-16 file is dropped", Utf16(u"M0=16") + "2", 16},
        {"UTF-16 without a mark is read byte by byte", Utf16(u"M0=16").substr(2), 8},
        {"a mark that is not at the start", "M0=16\n" + Utf16(u"M0=32"), 16},
        {"half a mark", "\xFFM0=16\n\xFEM0=32", 8},
        {"single bytes after a UTF-16 mark are not taken as they stand", "\xFE\xFFM0=16", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadFromStartup(c.bytes).granularity, c.granularity);
    }
}

// How many lines of a text address a key: what tells a settings file from a
// document or a program that a link named like it leads to.
TEST(SettingsReader, CountsTheSettingsLines) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t lines;
        bool settingsFile;  // may be written over through a link
    };
    // In this table a file counts as ours as long as each line that is not blank is a settings
    // line in the form the program writes, which an empty file meets as well. One foreign line is
    // enough to refuse it, however many settings lines stand beside it. The program's bytes are
    // given with their length, since a C string would end at the first zero.
    const Case cases[] = {
        {"the program's own file", WithCrLfLineEnds(defaultSettingsText), 17, true},
        {"nothing", "", 0, true},
        {"only empty and blank lines", "\n\r\n \t\r\n", 0, true},
        {"empty lines, unknown keys, lower case and other kinds", "\n\r\nM6=1\nT8=0\nm0=16\nX0=1\nC4=1,2,3\n", 0,
         false},
        {"the optional key alone", "M5=3\r\n", 1, true},
        {"a line without a line end", "garbage\nM0=", 1, false},
        {"keys the reader takes but the program never writes", "T=1\nTx=1\nC 5\nM0\nM0:16\n", 0, false},
        {"a document", "Dear reader,\r\nTintbox is a viewer.\r\nCall me.\r\n", 0, false},
        {"a program", std::string("MZ\x90\0\x03\0\0\0", 8) + "This program cannot be run in DOS mode.\r\n", 0, false},
        {"a UTF-16 file", Utf16(u"M0=16\r\nM1=3\r\n"), 2, true},
        {"another program's INI with an M0= line", "[Display]\r\nM0=16\r\nWidth=800\r\n", 1, false},
        {"a section header alone before our lines", "[tintbox]\r\nM0=16\r\n", 1, false},
        {"our lines and a comment", "M0=16\r\n; mine\r\n", 1, false},
        {"a single character", "x", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerModel m = StartupModel();
        EXPECT_EQ(ReadSettingsText(m, c.bytes), c.lines);
        ViewerModel counted = StartupModel();
        // Reads into a second fresh model, and the count must agree with the one returned by
        // ReadSettingsText.
        const SettingsLineCounts counts = ReadSettingsTextCounting(counted, c.bytes);
        EXPECT_EQ(counts.settingsLines, c.lines);
        EXPECT_EQ(CountsAsSettingsFile(counts), c.settingsFile);
    }
}

// A file under a temporary name is the save's own when it is a whole text as
// the save writes it, or one cut off while it was written; anything else,
// however much of it reads as settings, is somebody else's.
TEST(SettingsLeftovers, OnlyASavedTextOrTheStartOfOneIsOurs) {
    // The granularity and slot 1 differ from the defaults, so a comparison with the default text
    // alone would not pass as a check.
    ViewerModel m = StartupModel();
    m.granularity = 32;
    m.pickedColors[1] = {8, 9, 10};
    const std::string whole = WithCrLfLineEnds(FormatSettingsText(m));
    // The cut cases are offsets from the start of this line: +7 ends after "C1=  8,", +1 leaves
    // just the C, and -1 drops the LF of the line before but keeps its CR.
    const size_t c1 = whole.find("C1=");
    // The keys every save holds, each line as the save writes it.
    std::string everySave;
    for (size_t k = 0; k < settingsKeysInEverySave; ++k) {
        const size_t at = whole.find(std::string(settingsKeys[k].name) + "=");
        // The 2 takes the CR LF along with the line. If a listed key were missing from the text,
        // find would return npos and substr would throw, so the gap could not pass silently.
        everySave += whole.substr(at, whole.find("\r\n", at) + 2 - at);
    }
    std::string swapped = whole;
    const size_t m0 = swapped.find("M0="), m1 = swapped.find("M1=");
    // Puts the M1 line in front of the M0 line. Both offsets and all four parts come from the old
    // text, as the right side is built in full before it is assigned.
    swapped = swapped.substr(0, m0) + swapped.substr(m1, swapped.find("M2=") - m1) + swapped.substr(m0, m1 - m0) +
              swapped.substr(swapped.find("M2="));
    // A cut text must match the start of a save, from its T0 line on, which is why a file with
    // just "M0=16" is foreign and not cut short. Valid settings are not enough either: "C1=8,9,10"
    // lacks the padding that the writer puts in.
    const struct {
        const char* what;
        std::string bytes;
        LeftoverText kind;
    } cases[] = {
        {"a whole text", whole, LeftoverText::whole},
        {"the keys of every save alone", everySave, LeftoverText::whole},
        {"nothing yet", "", LeftoverText::cutShort},
        {"cut off after its C1=  8,", whole.substr(0, c1 + 7), LeftoverText::cutShort},
        {"cut off between CR and LF", whole.substr(0, c1 - 1), LeftoverText::cutShort},
        {"cut off in a key's name", whole.substr(0, c1 + 1), LeftoverText::cutShort},
        {"its last line without its line end", whole.substr(0, whole.size() - 2), LeftoverText::cutShort},
        {"its last line ending in a bare LF, which no save writes", whole.substr(0, whole.size() - 2) + "\n",
         LeftoverText::foreign},
        {"all but the last key of every save", everySave.substr(0, everySave.rfind("M4=")), LeftoverText::cutShort},
        {"with LF line ends", FormatSettingsText(m), LeftoverText::foreign},
        {"two lines swapped", swapped, LeftoverText::foreign},
        {"a line twice", whole + "M0=32\r\n", LeftoverText::foreign},
        {"a value not as the save writes it", whole.substr(0, c1) + "C1=8,9,10" + whole.substr(whole.find("\r\n", c1)),
         LeftoverText::foreign},
        {"one settings line among private text", "my notes\r\nM0=16\r\nmore of mine\r\n", LeftoverText::foreign},
        {"a whole text and a comment", whole + "; mine\r\n", LeftoverText::foreign},
        {"a whole text and a blank line", whole + "\r\n", LeftoverText::foreign},
        {"a user's partial file", "M0=16\r\n", LeftoverText::foreign},
        {"more than the read limit", whole + std::string(settingsReadLimit, ' '), LeftoverText::foreign},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyLeftoverText(c.bytes), c.kind) << c.what;
}

// The name of an old file stepped aside is a checksum of its text, at any of
// the attempts, so that the next start knows it whatever the text is.
TEST(SettingsLeftovers, AnOldFileSteppedAsideIsKnownByItsName) {
    // 0xCBF43926 is the well-known check value of the common CRC-32 for these nine digits, so the
    // result can be compared with other implementations.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
    const std::string old = "M0=16\n; the granularity was set by hand\n";
    // The last argument, 8, is the number of attempts accepted: 0 and 7 are its edges, and 8 is
    // the first one refused below.
    for (unsigned attempt : {0u, 1u, 7u}) {
        EXPECT_TRUE(IsAsideText(AsideNameValue(old, attempt), old, 8)) << attempt;
        // One more character in the text must break the match, so a file edited after it was set
        // aside is no longer recognised by its name.
        EXPECT_FALSE(IsAsideText(AsideNameValue(old, attempt), old + "x", 8)) << attempt;
    }
    EXPECT_FALSE(IsAsideText(AsideNameValue(old, 8), old, 8));
    // Two attempts for the same text need different names, or a name already in use could not be
    // avoided by trying again.
    EXPECT_NE(AsideNameValue(old, 0), AsideNameValue(old, 1));
    // The checksum of an empty text is 0, so this name and this text would seem to fit each other;
    // they are refused all the same.
    EXPECT_FALSE(IsAsideText(0, "", 8)) << "an empty file named .00000000.tmp";
}

// An in-place rewrite reads as the new text at the instant between its write
// and its cut, whatever was there before.
TEST(SettingsWriter, PaddedTextReadsAsTheTextItself) {
    ViewerModel m = StartupModel();
    m.granularity = 32;
    m.pickedColors[2] = {1, 2, 3};
    m.copyNotation = 6;  // so that every key's line is written
    const std::string text = WithCrLfLineEnds(FormatSettingsText(m));
    // Covers no old file, the lengths on either side of the new text, and an old file that fills
    // the read limit, where the padding runs to the last byte the reader looks at.
    for (uint64_t oldLength : {uint64_t{0}, uint64_t{text.size() - 1}, uint64_t{text.size()}, uint64_t{text.size() + 1},
                               uint64_t{5000}, uint64_t{settingsReadLimit}}) {
        SCOPED_TRACE(oldLength);
        const std::string padded = PaddedToLength(text, oldLength);
        // The text is not cut when the old file was shorter. The template argument is spelled out
        // because size_t and uint64_t need not be the same type.
        EXPECT_EQ(padded.size(), std::max<uint64_t>(oldLength, text.size()));
        EXPECT_EQ(padded.substr(0, text.size()), text);
        EXPECT_EQ(padded.substr(text.size()), std::string(padded.size() - text.size(), '\n')) << "the padding is LFs";
        ViewerModel reread = StartupModel();
        // The count shows that the padding adds no settings line and that none of the real ones is
        // lost.
        EXPECT_EQ(ReadSettingsText(reread, padded), settingsKeyCount);
        EXPECT_TRUE(settings_check::SamePersisted(reread, m));
    }
}

// The temporary names of a save, which start-up recognises as its own: no
// other name is ever taken for one.
TEST(SettingsPath, TemporaryNamesAreRecognisedAndNothingElse) {
    // The value is written as eight lower-case hexadecimal digits with leading zeros, and a folder
    // in front of the name is kept.
    EXPECT_EQ(TemporaryName<char>("C:\\Tools\\tintbox.ini", 0x0123abcdu), "C:\\Tools\\tintbox.ini.0123abcd.tmp");
    EXPECT_EQ(TemporaryName<wchar_t>(L"tintbox.ini", 0xFFFFFFFFu), L"tintbox.ini.ffffffff.tmp");
    // Whatever TemporaryName builds has to be recognised, including 0, which is all padding, and
    // the largest 32-bit value.
    for (uint32_t value : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu})
        EXPECT_TRUE(IsTemporaryNameOf<char>(TemporaryName<char>("tintbox.ini", value), "tintbox.ini")) << value;

    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"tintbox.ini.0123abcd.tmp", true},
        {"TINTBOX.INI.0123ABCD.TMP", false},  // names are compared exactly, whatever the file system's case rules
        {"TINTBOX.INI.0badc0de.tmp", false},
        {"tintbox.ini.0BADC0DE.tmp", false},
        {"tintbox.ini.0badc0de.TMP", false},
        {"tintbox.ini.0123abc.tmp", false},    // seven digits
        {"tintbox.ini.0123abcde.tmp", false},  // nine
        {"tintbox.ini.0123abcg.tmp", false},   // not hexadecimal
        {"tintbox.ini.0123abcd.tmp2", false},
        {"tintbox.ini.0123abcd.bak", false},
        {"tintbox.ini-0123abcd.tmp", false},
        {"tintbox.ini.new", false},
        {"tintbox.ini", false},
        {"other.ini.0123abcd.tmp", false},
        {"xtintbox.ini.0123abcd.tmp", false},
        {"tintbox.ini.0123 bcd.tmp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryNameOf<char>(c.name, "tintbox.ini"), c.ours) << c.name;
    // The suffix is well formed here, but an empty base name is refused; otherwise a file named by
    // the suffix alone would be taken for a save's own.
    EXPECT_FALSE(IsTemporaryNameOf<char>(".0123abcd.tmp", ""));
    uint32_t value = 0;
    // The optional third argument receives the number held in the name, which is what IsAsideText
    // needs to compare a file with its text.
    EXPECT_TRUE(IsTemporaryNameOf<char>("tintbox.ini.0badc0de.tmp", "tintbox.ini", &value));
    EXPECT_EQ(value, 0x0badc0deu);
}

TEST(SettingsWriter, TextModeLineEnds) {
    EXPECT_EQ(WithCrLfLineEnds("M0=8\nM1=1\n"), "M0=8\r\nM1=1\r\n");
    EXPECT_EQ(WithCrLfLineEnds(""), "");
    ViewerModel m = StartupModel();
    m.granularity = 32;
    ViewerModel reread = StartupModel();
    // Takes the full path of a save, from state to text to CR LF line ends, and reads it back.
    ReadSettingsText(reread, WithCrLfLineEnds(FormatSettingsText(m)));
    EXPECT_TRUE(settings_check::SamePersisted(reread, m));
}

namespace {

// Widens char by char without decoding UTF-8, so it is right for ASCII only. The path with other
// characters is therefore written as a UTF-16 literal in the test below.
std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

// Each case runs on narrow and on wide strings.
TEST(SettingsPath, ReplacesEverythingFromTheLastDotOfTheFileName) {
    struct Case {
        std::string module;
        std::string settings;
    };
    // The file name starts after the last slash of either kind, or at the start if there is none,
    // and only a dot within it counts. An extension of "ini" in any letter case is kept and a
    // second one added, so the result never equals the module's own path. An empty path stays
    // empty.
    const Case cases[] = {
        {"D:\\Tools\\viewer.exe", "D:\\Tools\\viewer.ini"},
        {"C:\\a.b\\viewer.exe", "C:\\a.b\\viewer.ini"},
        {"C:\\v1.2\\bin\\tintbox", "C:\\v1.2\\bin\\tintbox.ini"},  // a dot in a folder's name does not count
        {"C:\\v1.2/bin/tintbox", "C:\\v1.2/bin/tintbox.ini"},
        {"/opt/v1.2/tintbox.exe", "/opt/v1.2/tintbox.ini"},
        {"C:\\bin\\viewer", "C:\\bin\\viewer.ini"},
        {"C:\\x.tar.gz", "C:\\x.tar.ini"},
        {"C:\\viewer.", "C:\\viewer.ini"},
        {"C:\\dir\\.profile", "C:\\dir\\.ini"},
        {".exe", ".ini"},
        {"viewer", "viewer.ini"},
        {"C:\\a.b\\", "C:\\a.b\\.ini"},
        // A program named like a settings file keeps its own name.
        {"C:\\x\\tool.ini", "C:\\x\\tool.ini.ini"},
        {"C:\\x\\TOOL.INI", "C:\\x\\TOOL.INI.ini"},
        {"C:\\x\\tool.iNi", "C:\\x\\tool.iNi.ini"},
        {"tool.ini", "tool.ini.ini"},
        {".ini", ".ini.ini"},
        {"C:\\x\\tool.ini.exe", "C:\\x\\tool.ini.ini"},
        {"C:\\x\\tool.inix", "C:\\x\\tool.ini"},
        {"C:\\x\\tool.in", "C:\\x\\tool.ini"},
        {"C:\\x.ini\\tool", "C:\\x.ini\\tool.ini"},
        {"C:\\" + Repeat(1000, 'a') + "\\viewer.exe", "C:\\" + Repeat(1000, 'a') + "\\viewer.ini"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(SettingsPathFromModulePath<char>(c.module), c.settings);
        EXPECT_EQ(SettingsPathFromModulePath<char16_t>(Widen(c.module)), Widen(c.settings));
    }
    EXPECT_EQ(SettingsPathFromModulePath<char16_t>(u"C:\\Ünïcødé 한국어.v2\\tintbox.exe"),
              u"C:\\Ünïcødé 한국어.v2\\tintbox.ini");
}

TEST(SettingsPath, ExtendedLengthForm) {
    struct Case {
        const char* path;
        const char* extended;
    };
    // A drive path with backslashes gets the prefix, and for a network path the two leading
    // backslashes are replaced by the UNC form. Windows does not resolve relative parts or turn
    // slashes round behind this prefix, so paths that are relative or use forward slashes stay as
    // they are, as do those that already have a prefix.
    const Case cases[] = {
        {"C:\\Tools\\viewer.ini", "\\\\?\\C:\\Tools\\viewer.ini"},
        {"z:\\tmp\\viewer.ini", "\\\\?\\z:\\tmp\\viewer.ini"},
        {"\\\\server\\share\\viewer.ini", "\\\\?\\UNC\\server\\share\\viewer.ini"},
        {"\\\\?\\C:\\viewer.ini", "\\\\?\\C:\\viewer.ini"},
        {"\\\\.\\C:\\viewer.ini", "\\\\.\\C:\\viewer.ini"},
        {"C:/Tools/viewer.ini", "C:/Tools/viewer.ini"},
        {"C:viewer.ini", "C:viewer.ini"},
        {"viewer.ini", "viewer.ini"},
        {"\\\\", "\\\\"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtendedLengthPath<char>(c.path), c.extended);
        // The same table is run on 16-bit characters, so both instantiations of the template must
        // agree.
        EXPECT_EQ(ExtendedLengthPath<char16_t>(Widen(c.path)), Widen(c.extended));
    }
}
