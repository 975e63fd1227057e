// The settings file beside the program: written on close, read on start, and
// never damaged by a close that cannot write it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "canvas/rotation.h"
#include "common/control_ids.h"
#include "common/owned.h"
#include "common/viewer_state.h"
#include "render/projection.h"
#include "settings/settings_text.h"
#include "support/app_session.h"
#include "support/canvas_points.h"
#include "tests/default_state.h"

namespace {

// The default settings as a text-mode write puts them in the file.
const std::string defaultFile = [] {
    std::string text;
    for (const char* c = defaultSettingsText; *c; ++c) {
        if (*c == '\n') text += '\r';
        text += *c;
    }
    return text;
}();

// Holds a file open, as another program might: without sharing, or sharing
// reading and writing but not its removal, as editors and scanners do.
FileHandle LockFile(const std::string& path, DWORD sharing = 0) {
    return FileHandle(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string WithGranularity(const char* value) {
    std::string text = defaultFile;
    return text.replace(text.find("M0=8"), 4, std::string("M0=") + value);
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names in the program's folder besides the program and its settings file.
std::vector<std::string> OtherFiles() {
    const std::string program =
        SettingsFilePath().substr(SettingsFolder().size(), SettingsFilePath().size() - SettingsFolder().size() - 4);
    std::vector<std::string> names;
    for (const std::string& name : NamesInSettingsFolder()) {
        if (name != program + ".exe" && name != program + ".ini") names.push_back(name);
    }
    return names;
}

// What happens to names in a folder while it is watched: each change as the
// system reports it, its kind and the name.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder)
        : folder_(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        Ask();
    }
    ~FolderWatch() {
        CancelIo(folder_.get());
        CloseHandle(event_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool IsSet() const { return folder_.IsSet() && asked_; }

    // Every change reported until none has come for half a second.
    std::vector<std::pair<DWORD, std::string>> Changes() {
        std::vector<std::pair<DWORD, std::string>> changes;
        while (asked_ && WaitForSingleObject(event_, 500) == WAIT_OBJECT_0) {
            DWORD got = 0;
            if (!GetOverlappedResult(folder_.get(), &overlapped_, &got, FALSE)) break;
            for (size_t at = 0; got > 0 && at < got;) {
                const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
                const std::wstring name(change->FileName, change->FileNameLength / sizeof(wchar_t));
                changes.emplace_back(change->Action, std::string(name.begin(), name.end()));
                if (change->NextEntryOffset == 0) break;
                at += change->NextEntryOffset;
            }
            Ask();
        }
        return changes;
    }

private:
    void Ask() {
        ResetEvent(event_);
        overlapped_ = {};
        overlapped_.hEvent = event_;
        asked_ = ReadDirectoryChangesW(folder_.get(), buffer_, sizeof buffer_, FALSE,
                                       FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE, nullptr,
                                       &overlapped_, nullptr) != FALSE;
    }

    FileHandle folder_;
    HANDLE event_;
    OVERLAPPED overlapped_ = {};
    alignas(DWORD) char buffer_[16384];
    bool asked_ = false;
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFileAttributesA(SettingsFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveSettingsFile();
        for (const std::string& name : OtherFiles()) {
            const std::string path = SettingsFolder() + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileA(path.c_str())) RemoveDirectoryA(path.c_str());
        }
    }
    void TearDown() override { SetUp(); }

    // Starts with `earlier` in the file and closes with granularity 4.
    void StartAndChangeGranularity(const std::string& earlier) {
        WriteSettingsFile(earlier);
        StartProgram();
        viewer.granularity = 4;
        DeriveGeometry(viewer);
    }
    void ExpectNothingBesideIt() { EXPECT_EQ(OtherFiles(), std::vector<std::string>{}) << "left beside the file"; }
};

}  // namespace

TEST_F(SettingsFileTest, NoFileGivesTheDefaultsAndClosingLeavesTheDefaultFile) {
    StartProgram();
    EXPECT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile(), defaultFile);
    ExpectNothingBesideIt();
}

// Over a file nobody holds, the save is one rename of a new file onto the
// old one: no other name appears, and the old file never leaves its name.
TEST_F(SettingsFileTest, ASaveOverAFileNobodyHoldsIsOneRename) {
    StartAndChangeGranularity("M0=16\r\n");
    FolderWatch watch(SettingsFolder());
    ASSERT_TRUE(watch.IsSet());
    EXPECT_EQ(CloseProgram(), 0);
    const auto changes = watch.Changes();
    EXPECT_EQ(ReadSettingsFile(), WithGranularity("4"));
    const std::string settingsName = SettingsFilePath().substr(SettingsFolder().size());
    std::vector<std::string> otherNames;
    int renames = 0;
    for (const auto& [action, name] : changes) {
        if (name != settingsName && std::find(otherNames.begin(), otherNames.end(), name) == otherNames.end())
            otherNames.push_back(name);
        if (action == FILE_ACTION_RENAMED_OLD_NAME) {
            ++renames;
            EXPECT_NE(name, settingsName) << "the old file was moved away";
        }
        if (action == FILE_ACTION_REMOVED) {
            EXPECT_NE(name, settingsName) << "the old file was removed";
        }
    }
    EXPECT_EQ(otherNames.size(), 1u) << "the names of the save: " << ::testing::PrintToString(otherNames);
    EXPECT_EQ(renames, 1);
    ExpectNothingBesideIt();
}

// What a save cut short leaves under the temporary names, start-up puts
// right before it reads: with the settings file missing, the newest whole
// text of them takes its place, and the others of ours go, except one that
// another program holds. Names that are not ours stay, and so does a name in
// other cases than the save writes, newer as it may be.
TEST_F(SettingsFileTest, StartUpPutsBackWhatASaveCutShortLeft) {
    const std::string folder = SettingsFolder(), ini = SettingsFilePath();
    const auto write = [&](const std::string& name, const std::string& text, int minutesAgo) {
        const std::string path = folder + name;
        {
            const FileHandle file(
                CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            ULARGE_INTEGER time = {{now.dwLowDateTime, now.dwHighDateTime}};
            time.QuadPart -= static_cast<ULONGLONG>(minutesAgo) * 60 * 10000000;
            const FILETIME writtenAt = {time.LowPart, time.HighPart};
            SetFileTime(file.get(), nullptr, nullptr, &writtenAt);
        }
        return path;
    };
    const std::string name = ini.substr(folder.size());
    write(name + ".0000abcd.tmp", WithGranularity("16"), 30);
    write(name + ".ffff0000.tmp", WithGranularity("32"), 20);     // the newest whole text
    write(name + ".12345678.tmp", defaultFile.substr(0, 9), 10);  // cut short while written
    write(name + ".00000000.tmp", "", 5);
    const std::string held = write(name + ".aaaaaaaa.tmp", WithGranularity("6"), 40);
    const std::vector<std::string> others = {name + ".1234567.tmp", name + ".0000abcd.tmp.bak", name + ".0000abcg.tmp",
                                             "other.ini.0000abcd.tmp", name + ".FFFF1000.TMP"};
    for (const std::string& other : others) write(other, WithGranularity("12"), 1);
    {
        const FileHandle holder = LockFile(held, FILE_SHARE_READ | FILE_SHARE_DELETE);
        ASSERT_TRUE(holder.IsSet());
        StartProgram();
        EXPECT_EQ(viewer.granularity, 32);
        EXPECT_EQ(ReadSettingsFile(), WithGranularity("32"));
        std::vector<std::string> expected = others;
        expected.push_back(name + ".aaaaaaaa.tmp");
        std::vector<std::string> left = OtherFiles();
        std::sort(left.begin(), left.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        EXPECT_EQ(CloseProgram(), 0);
    }
    EXPECT_TRUE(Exists(held)) << "a leftover that was held is gone now that it is let go";
    // With the settings file there, the next start removes the leftover of
    // ours that is no longer held, and nothing else.
    StartProgram();
    EXPECT_EQ(viewer.granularity, 32);
    std::vector<std::string> left = OtherFiles();
    std::vector<std::string> expected = others;
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(CloseProgram(), 0);
}

TEST_F(SettingsFileTest, ARestartRestoresEverySettingTheOrientationAndThePickedColours) {
    StartProgram();
    viewer.granularity = 16;
    DeriveGeometry(viewer);
    viewer.interactionMode = 3;
    viewer.cutMode = 2;
    viewer.cutPosition = 12345;
    viewer.brightnessCorrection = 1;
    RotateOrientation(viewer.orientation, 3);
    RotateOrientation(viewer.orientation, 0);
    ComputeAxisVectors(viewer);
    viewer.pickedColors[0] = {1, 2, 3};
    viewer.pickedColors[1] = {250, 10, 90};
    viewer.pickedColors[2] = {0, 0, 0};
    viewer.pickedColors[3] = {255, 255, 255};
    const ViewerModel before = viewer;
    EXPECT_EQ(CloseProgram(), 0);

    StartProgram();
    EXPECT_EQ(viewer.granularity, 16);
    EXPECT_EQ(viewer.dotRadius, 8);
    EXPECT_EQ(viewer.interactionMode, 3);
    EXPECT_EQ(viewer.cutMode, 2);
    EXPECT_EQ(viewer.cutPosition, 12345);
    EXPECT_EQ(viewer.brightnessCorrection, 1);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], before.orientation[s]) << s;
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(viewer.pickedColors[slot].r, before.pickedColors[slot].r);
        EXPECT_EQ(viewer.pickedColors[slot].g, before.pickedColors[slot].g);
        EXPECT_EQ(viewer.pickedColors[slot].b, before.pickedColors[slot].b);
    }
    // The panel shows what was read.
    EXPECT_EQ(HexText(1), "FA 0A 5A");
    EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_GRANULARITY_BOX, CB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_PICK_COLOUR_3, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_VERTICAL_CUT, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_BRIGHTNESS_BOX, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(viewer.controlPanel, IDC_CUT_SLIDER, TBM_GETPOS, 0, 0), 12345);
    EXPECT_EQ(CloseProgram(), 0);
}

TEST_F(SettingsFileTest, ABrokenFileStartsWithValidStateAndIsRewrittenOnClose) {
    WriteSettingsFile(std::string("M0=7\r\nM3=40000\nT0=9\nT1=1\nM1=260\nM2=0\nM4=5\n") + std::string(600, 'x') +
                      "\nC1=300, -1,  7\n\n\x01\x02\xff garbage\nM0=32");
    StartProgram();
    EXPECT_EQ(viewer.granularity, 32) << "the later valid line wins";
    EXPECT_EQ(viewer.cutPosition, 0);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(viewer.orientation[s], s);
    EXPECT_EQ(viewer.interactionMode, rotateMode);
    EXPECT_EQ(viewer.cutMode, 1);
    EXPECT_EQ(viewer.brightnessCorrection, 0);
    EXPECT_EQ(viewer.pickedColors[1].r, 44);
    EXPECT_EQ(viewer.pickedColors[1].g, 255);
    EXPECT_EQ(viewer.pickedColors[1].b, 7);
    // The first frame shows a valid cube: the origin dot is white (its centre
    // pixel carries the rotate-mode outline).
    EXPECT_EQ(CanvasPoint(canvasCubeCenter.x, canvasCubeCenter.y - 3, baseDpi).OnScreen(), RGB(255, 255, 255));
    EXPECT_EQ(CloseProgram(), 0);
    const std::string written = ReadSettingsFile();
    EXPECT_NE(written.find("M0=32\r\n"), std::string::npos);
    EXPECT_NE(written.find("T0=0\r\n"), std::string::npos);
}

// Another program holds the file at the close: without sharing it can be
// neither replaced nor rewritten; sharing its removal it is replaced, and the
// holder keeps the old text it opened; sharing writing alone it is rewritten
// in place.
TEST_F(SettingsFileTest, AFileHeldAtTheCloseGetsWhatItsHolderShares) {
    const struct {
        const char* what;
        DWORD sharing;
        bool saved;
    } cases[] = {
        {"sharing nothing", 0, false},
        {"sharing reading and removal", FILE_SHARE_READ | FILE_SHARE_DELETE, true},
        {"sharing reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"sharing everything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
    };
    const std::string earlier = "M0=16\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        WriteSettingsFile(earlier);
        StartProgram();
        EXPECT_EQ(viewer.granularity, 16);
        viewer.granularity = 4;
        DeriveGeometry(viewer);
        const std::string expected = c.saved ? WithGranularity("4") : earlier;
        {
            const FileHandle holder = LockFile(SettingsFilePath(), c.sharing);
            ASSERT_TRUE(holder.IsSet());
            EXPECT_EQ(CloseProgram(), 0);
            if (c.sharing & FILE_SHARE_READ) {
                EXPECT_EQ(ReadSettingsFile(), expected);
            }
        }
        EXPECT_EQ(ReadSettingsFile(), expected);
        ExpectNothingBesideIt();
    }
}

// What another program held at start-up was never read, so it is never
// written: not at the session's end, not at the close, even once let go.
TEST_F(SettingsFileTest, AFileHeldWithoutSharingAtStartIsNeverWritten) {
    const std::string earlier = "M0=16\r\nM4=1\r\n";
    WriteSettingsFile(earlier);
    {
        const FileHandle lock = LockFile(SettingsFilePath());
        ASSERT_TRUE(lock.IsSet());
        StartProgram();
    }
    EXPECT_EQ(viewer.granularity, 8);
    EXPECT_EQ(viewer.brightnessCorrection, 0);
    SendMessageA(viewer.mainWindow, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ReadSettingsFile(), earlier);
    EXPECT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile(), earlier);
    ExpectNothingBesideIt();
}

// Wine keeps the hidden and system marks in an extended attribute of the file
// (and shows every file as archive); a replace must carry them over.
TEST_F(SettingsFileTest, AHiddenFileKeepsItsMarksAfterASave) {
    StartAndChangeGranularity("M0=16\r\n");
    const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesA(SettingsFilePath().c_str(), marks));
    ASSERT_EQ(GetFileAttributesA(SettingsFilePath().c_str()) & marks, marks) << "the file system keeps no marks";
    EXPECT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile(), WithGranularity("4"));
    EXPECT_EQ(GetFileAttributesA(SettingsFilePath().c_str()) & marks, marks);
    ExpectNothingBesideIt();
}

TEST_F(SettingsFileTest, AReadOnlyFileStaysAsItWas) {
    const std::string earlier = "M0=16\r\n";
    StartAndChangeGranularity(earlier);
    ASSERT_TRUE(SetFileAttributesA(SettingsFilePath().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile(), earlier);
    EXPECT_EQ(GetFileAttributesA(SettingsFilePath().c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    ExpectNothingBesideIt();
}

TEST_F(SettingsFileTest, EndingTheSessionSavesAndASecondSaveAtTheDestroyIsHarmless) {
    StartProgram();
    viewer.granularity = 32;
    EXPECT_EQ(SendMessageA(viewer.mainWindow, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(viewer.mainWindow, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(ReadSettingsFile(), WithGranularity("32"));
    viewer.granularity = 16;
    EXPECT_EQ(CloseProgram(), 0);
    EXPECT_EQ(ReadSettingsFile(), WithGranularity("16"));
    ExpectNothingBesideIt();
}

TEST_F(SettingsFileTest, ASessionThatGoesOnWritesNothing) {
    StartProgram();
    SendMessageA(viewer.mainWindow, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(Exists(SettingsFilePath()));
    EXPECT_EQ(CloseProgram(), 0);
}

namespace {

std::string BytesOf(const std::string& path) {
    const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
    std::string bytes;
    char block[65536];
    DWORD got = 0;
    while (file.IsSet() && ::ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0)
        bytes.append(block, got);
    return bytes;
}

// Everything in the program's folder but the program, each name with its bytes.
std::map<std::string, std::string> FolderContents() {
    std::map<std::string, std::string> contents;
    for (const std::string& name : OtherFiles()) contents[name] = BytesOf(SettingsFolder() + name);
    if (Exists(SettingsFilePath())) contents[SettingsFilePath().substr(SettingsFolder().size())] = ReadSettingsFile();
    return contents;
}

void Write(const std::string& path, const std::string& bytes) {
    const FileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

// The edges of a save, each started with the files given, closed at
// granularity 4 after reading `read`, and every file of the folder compared
// byte for byte afterwards.
TEST_F(SettingsFileTest, TheEdgesOfASaveLeaveEveryFileAsTheRulesSay) {
    const std::string ini = SettingsFilePath().substr(SettingsFolder().size());
    const std::string leftover = ini + ".0000abcd.tmp";
    const std::string userText = "my notes\r\nM0=16\r\nmore of mine\r\n";
    const std::string halfWritten = defaultFile.substr(0, defaultFile.find("C1=")) + "C1=  8,";
    const std::string mebibyte = "M0=16\r\n" + std::string(settingsReadLimit - 7, '\n');
    const struct {
        const char* what;
        std::map<std::string, std::string> before;
        const char* hardLink;  // a second name of the settings file
        const char* held;      // held at start, let go before the close
        DWORD sharing;         // how it is held
        int read;              // the granularity read
        std::map<std::string, std::string> after;
    } cases[] = {
        {"a hard link: every name gets the new text",
         {{ini, WithGranularity("16")}},
         "second name.ini",
         nullptr,
         0,
         16,
         {{ini, WithGranularity("4")}, {"second name.ini", WithGranularity("4")}}},
        {"a user file under a leftover's name, holding a settings line among its own",
         {{leftover, userText}},
         nullptr,
         nullptr,
         0,
         8,
         {{ini, WithGranularity("4")}, {leftover, userText}}},
        {"a half-written leftover: never taken, removed",
         {{leftover, halfWritten}},
         nullptr,
         nullptr,
         0,
         8,
         {{ini, WithGranularity("4")}}},
        {"a leftover's name in upper case, a file of somebody else",
         {{"TINTBOX.INI.0badc0de.tmp", WithGranularity("16")}},
         nullptr,
         nullptr,
         0,
         8,
         {{ini, WithGranularity("4")}, {"TINTBOX.INI.0badc0de.tmp", WithGranularity("16")}}},
        {"a leftover held sharing reading at start, let go before the close",
         {{ini, WithGranularity("16")}, {leftover, WithGranularity("6")}},
         nullptr,
         "0000abcd",
         FILE_SHARE_READ | FILE_SHARE_DELETE,
         16,
         {{ini, WithGranularity("4")}}},
        {"a leftover held without sharing at start, let go before the close",
         {{ini, WithGranularity("16")}, {leftover, WithGranularity("6")}},
         nullptr,
         "0000abcd",
         0,
         16,
         {{ini, WithGranularity("4")}}},
        {"a file of exactly the read limit is saved",
         {{ini, mebibyte}},
         nullptr,
         nullptr,
         0,
         16,
         {{ini, WithGranularity("4")}}},
        {"a file of one byte more is left as it is",
         {{ini, mebibyte + "\n"}},
         nullptr,
         nullptr,
         0,
         16,
         {{ini, mebibyte + "\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [name, bytes] : c.before) Write(SettingsFolder() + name, bytes);
        if (c.hardLink) {
            ASSERT_TRUE(CreateHardLinkA((SettingsFolder() + c.hardLink).c_str(), SettingsFilePath().c_str(), nullptr));
        }
        {
            const FileHandle holder = c.held ? LockFile(SettingsFolder() + ini + "." + c.held + ".tmp", c.sharing)
                                             : FileHandle(INVALID_HANDLE_VALUE);
            if (c.held) {
                ASSERT_TRUE(holder.IsSet());
            }
            StartProgram();
        }
        EXPECT_EQ(viewer.granularity, c.read);
        EXPECT_EQ(viewer.pickedColors[1].r, 250) << "a colour that was never saved";
        viewer.granularity = 4;
        DeriveGeometry(viewer);
        EXPECT_EQ(CloseProgram(), 0);
        EXPECT_EQ(FolderContents(), c.after);
    }
}
