#include "settings/save_path.h"

#include "settings/settings_text.h"

bool MayWriteOver(const FoundAtStart& found, const SaveFacts& facts) {
    if (facts.isTheProgram || facts.size > settingsReadLimit) return false;
    if (!facts.throughLink && !facts.severalNames) return true;
    return found.outcome == FoundAtStart::Outcome::read && found.countsAsSettingsFile && facts.sameAsReadAtStart;
}

SavePath ChooseSavePath(const FoundAtStart& found, const SaveFacts& facts, NewFileOutcome newFile) {
    // A file that was there but not read keeps what it holds.
    if (found.outcome == FoundAtStart::Outcome::unreadable) return SavePath::leave;
    switch (facts.kind) {
        case SaveFacts::Kind::none:
            return newFile == NewFileOutcome::made ? SavePath::replace : SavePath::leave;
        case SaveFacts::Kind::danglingLink:
        case SaveFacts::Kind::other:
            return SavePath::leave;
        case SaveFacts::Kind::file:
            break;
    }
    if (facts.readOnly || !MayWriteOver(found, facts)) return SavePath::leave;
    // In place the file is written over by a handle that shares reading and
    // writing, which nobody who denies writing lets it have.
    const SavePath inPlaceIfShared = !facts.held || facts.othersShareWriting ? SavePath::inPlace : SavePath::leave;
    // Under several names the file itself is written, so that every name
    // keeps the new text; a rename would give this name a file of its own.
    if (facts.severalNames) return inPlaceIfShared;
    if (facts.held) {
        // Behind a link the target never steps aside: a kill between the two
        // renames would leave the link leading nowhere.
        if (facts.throughLink || !facts.othersShareRemoval) return inPlaceIfShared;
        // Held sharing its removal: the old file steps aside, which needs the
        // new file made.
        if (newFile == NewFileOutcome::made) return SavePath::stepAside;
        return newFile == NewFileOutcome::refused ? inPlaceIfShared : SavePath::leave;
    }
    switch (newFile) {
        case NewFileOutcome::made:
            return SavePath::replace;
        case NewFileOutcome::refused:
            // A folder that takes no new file: the file itself is written.
            return SavePath::inPlace;
        case NewFileOutcome::failed:
            // A disk too full for the new text: the old file stays as it was.
            return SavePath::leave;
    }
    return SavePath::leave;
}
