/*
 * Asks ChooseSavePath how a save may write its file and compares the answer with a table. A row
 * pairs what was found at start with facts about the file now; the helpers build those facts by
 * changing a copy of a plain file, and they can be nested. The loop then asks three times for each
 * row, once for each outcome of making the new file, so that the fallbacks are checked along with
 * the first choice. The test itself touches no file.
 */
#include "settings/save_path.h"

#include <gtest/gtest.h>

#include "settings/settings_text.h"

namespace {

using Kind = SaveFacts::Kind;
using Outcome = FoundAtStart::Outcome;

// The two read states differ only in their second field, so rows that share the other facts show
// what that flag decides. A plain file gets the same three ways under both, but behind a link the
// one with false is left alone.
const FoundAtStart readSettings = {Outcome::read, true, 7, 42};
const FoundAtStart readForeign = {Outcome::read, false, 7, 42};
const FoundAtStart notThere = {Outcome::notThere, false, 0, 0};
const FoundAtStart unreadable = {Outcome::unreadable, false, 0, 0};

// A settings file of its own beside the program, the one read at start, that
// nobody holds.
SaveFacts PlainFile() {
    SaveFacts facts;
    facts.kind = Kind::file;
    facts.sameAsReadAtStart = true;
    facts.size = 400;
    return facts;
}

// Takes a plain function pointer, so the lambdas passed in can capture nothing. The change is made
// to a fresh plain file, and one row cannot affect another.
SaveFacts With(void (*change)(SaveFacts&)) {
    SaveFacts facts = PlainFile();
    change(facts);
    return facts;
}

// The two kinds of sharing lead to different ways: removal alone allows stepping aside, writing
// alone allows a rewrite in place, and neither leaves the file as it is.
SaveFacts HeldSharing(bool removal, bool writing) {
    SaveFacts facts = PlainFile();
    facts.held = true;
    facts.othersShareRemoval = removal;
    facts.othersShareWriting = writing;
    return facts;
}

// Works on its own copy and returns it, which lets it wrap With, HeldSharing or UnderSeveralNames
// in one expression.
SaveFacts Behind(SaveFacts facts) {
    facts.throughLink = true;
    return facts;
}

SaveFacts UnderSeveralNames(SaveFacts facts) {
    facts.severalNames = true;
    return facts;
}

struct Case {
    const char* what;
    FoundAtStart found;
    SaveFacts facts;
    // The way when the new file is made, when the folder refuses it, and when
    // the disk cannot take it.
    SavePath made, refused, failed;
};

constexpr SavePath replace = SavePath::replace, stepAside = SavePath::stepAside, inPlace = SavePath::inPlace,
                   leave = SavePath::leave;

}  // namespace

// What is known about the file in, the way of the save out.
TEST(ChooseSavePath, TakesTheWayTheFactsAllow) {
    // A refused new file falls back to inPlace only where there is a file that may be written;
    // with no file there it ends in leave. The failed column is leave except in rows that start
    // with inPlace, because those have no need of the new file. The size limit is inclusive:
    // settingsReadLimit bytes are still replaced, one byte more is not.
    const Case cases[] = {
        {"no file at start, none now", notThere, SaveFacts{}, replace, leave, leave},
        {"a file nobody holds", readSettings, PlainFile(), replace, inPlace, leave},
        {"a damaged file of its own", readForeign, PlainFile(), replace, inPlace, leave},
        {"a file that appeared since the start", notThere, With([](SaveFacts& f) { f.sameAsReadAtStart = false; }),
         replace, inPlace, leave},
        {"a file not read at start", unreadable, PlainFile(), leave, leave, leave},
        {"nothing now, where a file could not be read at start", unreadable, SaveFacts{}, leave, leave, leave},
        {"read-only", readSettings, With([](SaveFacts& f) { f.readOnly = true; }), leave, leave, leave},
        {"a folder, a device or a pipe", readSettings, With([](SaveFacts& f) { f.kind = Kind::other; }), leave, leave,
         leave},
        {"a link that leads nowhere", notThere, With([](SaveFacts& f) { f.kind = Kind::danglingLink; }), leave, leave,
         leave},
        {"the program itself", readSettings, With([](SaveFacts& f) { f.isTheProgram = true; }), leave, leave, leave},
        {"the program under another name", readSettings,
         UnderSeveralNames(With([](SaveFacts& f) { f.isTheProgram = true; })), leave, leave, leave},
        {"exactly the read limit", readSettings, With([](SaveFacts& f) { f.size = settingsReadLimit; }), replace,
         inPlace, leave},
        {"one byte more than the read limit", readSettings, With([](SaveFacts& f) { f.size = settingsReadLimit + 1; }),
         leave, leave, leave},
        {"held sharing its removal", readSettings, HeldSharing(true, false), stepAside, leave, leave},
        {"held sharing removal and writing", readSettings, HeldSharing(true, true), stepAside, inPlace, leave},
        {"held sharing writing only", readSettings, HeldSharing(false, true), inPlace, inPlace, inPlace},
        {"held sharing neither", readSettings, HeldSharing(false, false), leave, leave, leave},
        {"a link to the settings file read at start", readSettings, Behind(PlainFile()), replace, inPlace, leave},
        {"a link to a file that was no settings file", readForeign, Behind(PlainFile()), leave, leave, leave},
        {"a link to another file than the one read", readSettings,
         Behind(With([](SaveFacts& f) { f.sameAsReadAtStart = false; })), leave, leave, leave},
        {"a link, where nothing was at start", notThere, Behind(PlainFile()), leave, leave, leave},
        {"a link to a file held sharing its removal", readSettings, Behind(HeldSharing(true, false)), leave, leave,
         leave},
        {"a link to a file held sharing everything", readSettings, Behind(HeldSharing(true, true)), inPlace, inPlace,
         inPlace},
        {"a file of several names", readSettings, UnderSeveralNames(PlainFile()), inPlace, inPlace, inPlace},
        {"a file of several names held sharing removal", readSettings, UnderSeveralNames(HeldSharing(true, false)),
         leave, leave, leave},
        {"a file of several names held sharing writing", readSettings, UnderSeveralNames(HeldSharing(false, true)),
         inPlace, inPlace, inPlace},
        {"a file of several names that was no settings file", readForeign, UnderSeveralNames(PlainFile()), leave, leave,
         leave},
        {"a link to a file of several names", readSettings, Behind(UnderSeveralNames(PlainFile())), inPlace, inPlace,
         inPlace},
    };
    for (const Case& c : cases) {
        // Without the trace a failure would show only two values of the enum and not the row they
        // belong to.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseSavePath(c.found, c.facts, NewFileOutcome::made), c.made);
        EXPECT_EQ(ChooseSavePath(c.found, c.facts, NewFileOutcome::refused), c.refused);
        EXPECT_EQ(ChooseSavePath(c.found, c.facts, NewFileOutcome::failed), c.failed);
    }
}
