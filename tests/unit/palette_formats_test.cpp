// The palette file's bytes in each format, for one fixed palette, what a
// palette holds, and which format a file name asks for.
#include "app/palette_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "common/levels.h"

namespace {

// The channels have one, two and three digits and the names differ in length, so padding,
// zero-filled hex (10 is 0A) and the ASE block lengths are all put to use.
const std::vector<PaletteEntry> fixedPalette = {
    {"Colour 1", {250, 10, 90}},
    {"Background", {0, 128, 255}},
};

// Appends byte by byte, so zeros stay in the string, where a C string literal would end at the
// first one. Taking ints allows values above 0x7F without a narrowing error.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// Only the orientation and the picked colours are filled in here; other fields stay as
// ViewerModel's construction leaves them, and a test that depends on granularity sets it itself.
ViewerModel StartModel() {
    ViewerModel m;
    SetIdentityOrientation(m.orientation);
    SetDefaultPickedColours(m.pickedColors);
    return m;
}

}  // namespace

TEST(PaletteFileBytes, EachFormatByteForByte) {
    EXPECT_EQ(PaletteFileBytes(fixedPalette, PaletteFormat::gimp),
              "GIMP Palette\nName: Tintbox\nColumns: 4\n#\n"
              "250  10  90\tColour 1\n"
              "  0 128 255\tBackground\n");
    // Names become custom properties: lower case, with the blank turned into a hyphen, behind a
    // common prefix.
    EXPECT_EQ(PaletteFileBytes(fixedPalette, PaletteFormat::css),
              ":root {\n"
              "  --tintbox-colour-1: #FA0A5A;\n"
              "  --tintbox-background: #0080FF;\n"
              "}\n");
    // A comma follows each entry but the last, as JSON allows no trailing one.
    EXPECT_EQ(PaletteFileBytes(fixedPalette, PaletteFormat::json),
              "{\n"
              "  \"name\": \"Tintbox\",\n"
              "  \"colours\": [\n"
              "    {\"name\": \"Colour 1\", \"hex\": \"#FA0A5A\", \"rgb\": [250, 10, 90]},\n"
              "    {\"name\": \"Background\", \"hex\": \"#0080FF\", \"rgb\": [0, 128, 255]}\n"
              "  ]\n"
              "}\n");
    // "ASEF", version 1.0, two blocks; each a colour entry (1) of 38 and 42
    // bytes: the name's length with its NUL, the name in UTF-16 big-endian,
    // "RGB ", three big-endian floats (250/255, 10/255, 90/255; 0, 128/255,
    // 1) and the colour type 2.
    EXPECT_EQ(PaletteFileBytes(fixedPalette, PaletteFormat::ase),
              Bytes({0x41, 0x53, 0x45, 0x46, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,
                     // Colour 1
                     0x00, 0x01, 0x00, 0x00, 0x00, 0x26, 0x00, 0x09, 0x00, 0x43, 0x00, 0x6F, 0x00, 0x6C, 0x00, 0x6F,
                     0x00, 0x75, 0x00, 0x72, 0x00, 0x20, 0x00, 0x31, 0x00, 0x00, 0x52, 0x47, 0x42, 0x20, 0x3F, 0x7A,
                     0xFA, 0xFB, 0x3D, 0x20, 0xA0, 0xA1, 0x3E, 0xB4, 0xB4, 0xB5, 0x00, 0x02,
                     // Background
                     0x00, 0x01, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x0B, 0x00, 0x42, 0x00, 0x61, 0x00, 0x63, 0x00, 0x6B,
                     0x00, 0x67, 0x00, 0x72, 0x00, 0x6F, 0x00, 0x75, 0x00, 0x6E, 0x00, 0x64, 0x00, 0x00, 0x52, 0x47,
                     0x42, 0x20, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x80, 0x81, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x02}));
}

// The four slots in the panel's order, then one entry per band of the strip
// of the current cut family, coloured as the strip draws them.
TEST(PaletteOf, HoldsTheSlotsThenTheStripsBands) {
    ViewerModel m = StartModel();
    m.granularity = 4;
    const std::vector<PaletteEntry> entries = PaletteOf(m);
    // Must stop the test on failure: the loop below runs to the size of entries and would read
    // past the eight names and colours if there were more.
    ASSERT_EQ(entries.size(), 8u);
    const char* names[] = {"Colour 1", "Colour 2", "Colour 3", "Background", "Band 1", "Band 2", "Band 3", "Band 4"};
    // At granularity 4 the levels lie 255 / 3 = 85 apart, so the strip's green falls 255, 170, 85,
    // 0 while red and blue stay full.
    const Rgb colours[] = {{250, 250, 250}, {170, 170, 170}, {90, 90, 90},   {220, 220, 220},
                           {255, 255, 255}, {255, 170, 255}, {255, 85, 255}, {255, 0, 255}};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].colour.r, colours[i].r);
        EXPECT_EQ(entries[i].colour.g, colours[i].g);
        EXPECT_EQ(entries[i].colour.b, colours[i].b);
    }

    for (int8_t cutMode = 1; cutMode <= 3; ++cutMode) {
        m.cutMode = cutMode;
        // The number of bands depends on the cut mode, so it is asked of the model rather than
        // written down. The int conversion makes the message show a number, as an int8_t would
        // print as a character.
        EXPECT_EQ(PaletteOf(m).size(), 4u + static_cast<size_t>(CutLevelCount(m))) << "cut mode " << int{cutMode};
    }

    // With the brightness correction the bands are drawn corrected: 85 becomes
    // sqrt(85 * 255) = 147.
    m.cutMode = 1;
    m.brightnessCorrection = 1;
    // Index 6 is the third band, after the four slots; its green is the 85 of the table above. The
    // loop left cut mode at 3, so it had to go back to 1 first.
    EXPECT_EQ(PaletteOf(m)[6].colour.g, 147);
}

// Each band's red, green and blue in their own places: turned cubes whose
// strip runs from white to cyan or to yellow, where a band with red and blue
// swapped would be another colour.
TEST(PaletteOf, TheBandsKeepEachChannelInItsPlace) {
    struct Case {
        const char* turn;
        int8_t orientation[8];
        Rgb bands[4];
    };
    // Swapping red and blue turns a band of one row into a band of the other: {170, 255, 255}
    // becomes {255, 255, 170}. The start orientation cannot show such a swap, since its white to
    // magenta bands have equal red and blue.
    const Case cases[] = {
        {"red and green swapped",
         {0, 2, 1, 3, 6, 5, 4, 7},
         {{255, 255, 255}, {170, 255, 255}, {85, 255, 255}, {0, 255, 255}}},
        {"green and blue swapped",
         {0, 1, 3, 2, 5, 4, 6, 7},
         {{255, 255, 255}, {255, 255, 170}, {255, 255, 85}, {255, 255, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        ViewerModel m = StartModel();
        m.granularity = 4;
        m.cutMode = 1;
        std::copy(std::begin(c.orientation), std::end(c.orientation), m.orientation);
        // Checks the table's own row first: the bands expected below mean something only for an
        // orientation that is a symmetry of the cube.
        ASSERT_TRUE(IsCubeSymmetry(m.orientation));
        const std::vector<PaletteEntry> entries = PaletteOf(m);
        ASSERT_EQ(entries.size(), 8u);
        for (int i = 0; i < 4; ++i) {
            const Rgb& band = entries[static_cast<size_t>(4 + i)].colour;
            // As ints in an array the three channels are compared at once and a failure prints
            // them as numbers. The parentheses keep the commas inside one macro argument.
            EXPECT_EQ((std::array<int, 3>{band.r, band.g, band.b}),
                      (std::array<int, 3>{c.bands[i].r, c.bands[i].g, c.bands[i].b}))
                << entries[static_cast<size_t>(4 + i)].name;
        }
    }
}

TEST(PaletteFormatFor, TheExtensionDecidesElseTheChosenFilter) {
    struct Case {
        const char16_t* name;
        // Counts from 1 in the order of paletteFormatChoices; 0 and 9 lie outside the list and
        // give the GIMP format.
        int filter;
        PaletteFormat format;
    };
    // A known extension wins over the filter whatever its case: colours.CSS is CSS even with
    // filter 1. With an unknown one or none the filter decides, and a dot in a folder's name does
    // not count, so a.gpl\colours with filter 3 is JSON.
    const Case cases[] = {
        {u"C:\\p\\colours.gpl", 3, PaletteFormat::gimp},
        {u"colours.CSS", 1, PaletteFormat::css},
        {u"colours.Json", 4, PaletteFormat::json},
        {u"colours.ase", 2, PaletteFormat::ase},
        {u"colours", 2, PaletteFormat::css},
        {u"colours.txt", 4, PaletteFormat::ase},
        {u"C:\\a.gpl\\colours", 3, PaletteFormat::json},
        {u"colours", 0, PaletteFormat::gimp},
        {u"colours", 9, PaletteFormat::gimp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        EXPECT_EQ(PaletteFormatFor(c.name, c.filter), c.format);
    }
    for (int i = 0; i < paletteFormatCount; ++i) {
        // The name has no extension, so the filter alone decides; entry i of the choices must
        // answer to filter i + 1.
        EXPECT_EQ(paletteFormatChoices[i].format, PaletteFormatFor(u"x", i + 1)) << "the filters' order";
    }
}

TEST(SaveDialogNames, TheDefaultNameFollowsTheChosenFormat) {
    struct Case {
        const char16_t* typed;
        int filterIndex;
        const char16_t* shown;
    };
    // Only a known format's extension at the very end is exchanged: my.colours.css loses just
    // .css, while a.gpl.bak ends in .bak and stays. An empty name gives the default name with the
    // chosen format's extension.
    const Case cases[] = {
        {u"", 1, u"tintbox-palette.gpl"},
        {u"", 2, u"tintbox-palette.css"},
        {u"", 3, u"tintbox-palette.json"},
        {u"", 4, u"tintbox-palette.ase"},
        {u"", 9, u"tintbox-palette.gpl"},  // an index the list does not have
        {u"tintbox-palette.gpl", 3, u"tintbox-palette.json"},
        {u"colours.JSON", 4, u"colours.ase"},
        {u"my.colours.css", 1, u"my.colours.gpl"},
        {u"palette.txt", 2, u"palette.txt"},  // the user's own extension stays
        {u"palette", 2, u"palette"},
        {u".gpl", 2, u".gpl"},  // a name that is all extension stays
        {u"a.gpl.bak", 2, u"a.gpl.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        EXPECT_TRUE(NameForChosenFormat(c.typed, c.filterIndex) == c.shown);
    }
    EXPECT_TRUE(DefaultPaletteFileName(2) == u"tintbox-palette.css");
}

TEST(SaveDialogNames, TheFolderOfAPath) {
    // The root keeps its backslash, because C: alone means the current folder of that drive on
    // Windows. Both kinds of slash separate, and a bare file name has no folder, hence the empty
    // text.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"C:\\users\\me\\Documents\\tintbox-palette.gpl", u"C:\\users\\me\\Documents"},
        {u"C:\\palette.gpl", u"C:\\"},
        {u"\\\\?\\C:\\a\\b.css", u"\\\\?\\C:\\a"},
        {u"Z:/tmp/x.json", u"Z:/tmp"},
        {u"palette.gpl", u""},
    };
    for (const auto& [path, folder] : cases) EXPECT_TRUE(FolderOfPath(path) == folder);
}

TEST(SaveDialogNames, ThePathOfATypedName) {
    struct Case {
        const char16_t* folder;
        const char16_t* typed;
        int filterIndex;
        const char16_t* path;
    };
    // A typed path that starts with a drive, a server or a backslash ignores the folder; others
    // are joined to it with a single backslash, whether or not the folder ends in one. Unlike
    // NameForChosenFormat, a name without an extension gains the filter's: sub\palette with filter
    // 4 ends as C:\d\sub\palette.ase. An extension already there stays, even .css with filter 1.
    const Case cases[] = {
        {u"C:\\users\\me\\Documents", u"palette.css", 1, u"C:\\users\\me\\Documents\\palette.css"},
        {u"C:\\users\\me\\Documents\\", u"palette", 3, u"C:\\users\\me\\Documents\\palette.json"},
        {u"C:\\d", u"palette.txt", 2, u"C:\\d\\palette.txt"},
        {u"C:\\d", u"sub\\palette", 4, u"C:\\d\\sub\\palette.ase"},
        {u"C:\\d", u"Z:\\tmp\\palette.gpl", 2, u"Z:\\tmp\\palette.gpl"},
        {u"C:\\d", u"\\\\server\\share\\p", 1, u"\\\\server\\share\\p.gpl"},
        {u"C:\\d", u"\\top\\p.css", 1, u"\\top\\p.css"},
        {u"C:\\d.old", u"p", 2, u"C:\\d.old\\p.css"},  // a dot in the folder is no extension
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(PathOfTypedName(c.folder, c.typed, c.filterIndex) == c.path)
            << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
    }
}

// A save's leftover is known by its start: whole, cut short at any byte, or
// empty; another program's file is not.
TEST(StartsLikeOwnPalette, EachFormatWholeOrCutShortAndNothingElse) {
    const std::vector<PaletteEntry> entries = {{"Colour 1", {250, 10, 90}}, {"Band 1", {1, 2, 3}}};
    for (const PaletteFormatChoice& choice : paletteFormatChoices) {
        const std::string bytes = PaletteFileBytes(entries, choice.format);
        // Runs from 0 up to and including the full size, so both the empty file and the whole one
        // are covered.
        for (size_t length = 0; length <= bytes.size(); ++length) {
            EXPECT_TRUE(StartsLikeOwnPalette(std::string_view(bytes).substr(0, length))) << length;
        }
    }
    // Near misses: the first shares its opening line with a real GIMP file, the third its :root
    // line, and the fourth has the right name in a layout that is not the one written.
    const char* others[] = {
        "GIMP Palette\nName: Other\n", "Hello",       ":root {\n  --other-colour: #FFFFFF;\n}\n",
        "{\"name\": \"Tintbox\"}",     "[Display]\n",
    };
    for (const char* other : others) EXPECT_FALSE(StartsLikeOwnPalette(other)) << other;
    // The length is given because the text holds NULs, at which a plain C string would end. The
    // major version here is 2, where a palette of ours has 1.
    EXPECT_FALSE(StartsLikeOwnPalette(std::string_view("ASEF\0\2\0\0", 8)));
}
