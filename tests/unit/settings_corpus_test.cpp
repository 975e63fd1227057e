// Replays the fuzz target's corpus through the same checks the fuzzer makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/settings_invariants.h"

TEST(SettingsCorpus, EveryFileKeepsTheInvariants) {
    const std::filesystem::path corpus = std::filesystem::path(TINTBOX_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    // An assertion and not an expectation, because directory_iterator throws when the folder is
    // missing.
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    // Remembers whether a regular file was seen; otherwise an empty folder would pass without one
    // check made.
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        any = true;
        // Binary mode hands over CR LF and Ctrl-Z bytes unchanged, where text mode on Windows
        // would alter them first.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(settings_check::CheckSettingsInput(input), "");
        EXPECT_EQ(settings_check::CheckSettingsPath(input), "");
    }
    EXPECT_TRUE(any) << "no corpus files in " << corpus;
}
