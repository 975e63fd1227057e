// Which way a save writes the settings file, decided from what is known about
// the file before anything is written. Platform-free, so that every case is
// tested natively; settings_file.cpp gathers the facts and runs the writer.
#pragma once

#include <cstdint>

// What start-up found at the settings path.
struct FoundAtStart {
    enum class Outcome {
        notThere,    // no file: a save creates it
        read,        // read whole
        unreadable,  // there, but not read (held, refused, failed, too slow, no file on disk)
    };
    Outcome outcome = Outcome::unreadable;
    // For a file read: whether its text counts as a settings file (see
    // CountsAsSettingsFile), and which file it was (volume and index).
    bool countsAsSettingsFile = false;
    uint64_t volume = 0, index = 0;
};

// What is at the settings path when the save comes.
struct SaveFacts {
    enum class Kind {
        none,          // nothing of that name
        file,          // a file on disk, or a link that leads to one
        danglingLink,  // a link that leads nowhere
        other,         // a folder, a device, a pipe, or nothing that could be looked at
    };
    Kind kind = Kind::none;
    bool readOnly = false;
    bool throughLink = false;   // the name leads to a file that lies elsewhere
    bool severalNames = false;  // the file has more names than this one (hard links)
    bool isTheProgram = false;  // the running program's own file, or one that could not be told apart from it
    bool sameAsReadAtStart = false;
    uint64_t size = 0;
    // How other programs hold the file now: at all, and if so, whether every
    // one of them shares its removal, and its writing.
    bool held = false;
    bool othersShareRemoval = false;
    bool othersShareWriting = false;
};

// What became of the new file of the save, where one was made.
enum class NewFileOutcome {
    made,     // it holds the whole new text, flushed
    refused,  // the folder takes no new file (access denied, a name clash at every attempt)
    failed,   // it could not take the text: a disk too full, an error of the disk
};

enum class SavePath {
    replace,    // the new file is renamed over the old one
    stepAside,  // the old file is renamed aside, the new one into its place, the old one removed
    inPlace,    // the old file is rewritten in place and cut to the new length
    leave,      // nothing is written
};

// The way of the save. `newFile` is what came of making the new file; the
// save asks first with `made`, and makes the file only when the answer is
// replace or step aside, then asks again with what came of it.
SavePath ChooseSavePath(const FoundAtStart& found, const SaveFacts& facts, NewFileOutcome newFile);

// Whether a save may write over the existing file with `facts` at all: never
// the program itself, never a file larger than any settings file is read, and,
// where the file lies elsewhere or has several names, only the very file read
// at start, and only if its text counted as a settings file.
bool MayWriteOver(const FoundAtStart& found, const SaveFacts& facts);
