// Saving the palette through the standard Save As dialog: the dialog driven
// from a timer inside its own loop, the file's bytes for each format, a
// cancelled dialog, and files that must be left as they are.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/palette_formats.h"
#include "common/control_ids.h"
#include "common/viewer_state.h"
#include "support/app_session.h"

namespace {

// The controls of the Explorer-style dialog: the file name (a combo box's
// edit, or an edit in older dialogs) and the buttons.
constexpr int fileNameCombo = 0x47C;
constexpr int fileNameEdit = 0x480;
constexpr int formatList = 0x470;

struct Driver {
    std::wstring fileName;  // typed into the dialog; empty: cancel it
    bool confirmOverwrite = true;
    bool sawDialog = false;
    bool sawOverwritePrompt = false;
    bool submitted = false;
    int ticks = 0;
    int chooseFormat = 0;          // 1..4: chosen in the list first; 0: as offered
    std::wstring offeredName;      // the name in the box as the dialog showed
    int offeredFormat = 0;         // and the list's choice, 1..4
    std::wstring nameAfterChoice;  // the name in the box once the format was chosen
};
Driver driver;

BOOL CALLBACK FindShownDialog(HWND window, LPARAM result) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770" && window != viewer.controlPanel) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

// A window of the dialog class that this thread shows, other than the panel.
HWND ShownDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

VOID CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = ShownDialog();
    if (++driver.ticks > 50) {
        // A dialog still open after ten seconds is closed, so that a test
        // that went wrong ends.
        if (dialog) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        if (driver.ticks > 60) KillTimer(nullptr, timer);
        return;
    }
    if (!dialog) return;
    if (driver.submitted) {
        // The question whether to replace the file there.
        driver.sawOverwritePrompt = true;
        PostMessageW(dialog, WM_COMMAND, driver.confirmOverwrite ? IDYES : IDNO, 0);
        if (!driver.confirmOverwrite) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    driver.sawDialog = true;
    wchar_t name[512] = {};
    GetDlgItemTextW(dialog, fileNameEdit, name, 512);
    driver.offeredName = name;
    driver.offeredFormat = static_cast<int>(SendDlgItemMessageW(dialog, formatList, CB_GETCURSEL, 0, 0)) + 1;
    if (driver.chooseFormat > 0) {
        SendDlgItemMessageW(dialog, formatList, CB_SETCURSEL, driver.chooseFormat - 1, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(formatList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, formatList)));
        GetDlgItemTextW(dialog, fileNameEdit, name, 512);
        driver.nameAfterChoice = name;
    }
    if (driver.fileName.empty()) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        KillTimer(nullptr, timer);
        return;
    }
    SetDlgItemTextW(dialog, fileNameCombo, driver.fileName.c_str());
    SetDlgItemTextW(dialog, fileNameEdit, driver.fileName.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    driver.submitted = true;
}

// Chooses the window menu's item with the dialog driven as `fileName` says.
void SaveThroughTheDialog(const std::wstring& fileName, bool confirmOverwrite = true, int chooseFormat = 0) {
    driver = Driver();
    driver.fileName = fileName;
    driver.confirmOverwrite = confirmOverwrite;
    driver.chooseFormat = chooseFormat;
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, DriveDialog);
    SendMessageW(viewer.mainWindow, WM_SYSCOMMAND, savePaletteCommand, 0);
    KillTimer(nullptr, timer);
    PumpMessages();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// A file's bytes read through a path of any length.
std::string ReadLongPath(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes(1 << 16, '\0');
    DWORD read = 0;
    ::ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

class PaletteFileTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const std::string& name : NamesInSettingsFolder()) {
            if (name.rfind("palette", 0) == 0) {
                SetFileAttributesA((SettingsFolder() + name).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA((SettingsFolder() + name).c_str());
            }
        }
        before_ = NamesInSettingsFolder();
    }
    std::vector<std::string> NewNames() const {
        std::vector<std::string> added;
        for (const std::string& name : NamesInSettingsFolder()) {
            if (std::find(before_.begin(), before_.end(), name) == before_.end()) added.push_back(name);
        }
        return added;
    }
    std::vector<std::string> before_;
};

}  // namespace

TEST_F(PaletteFileTest, EachFormatIsWrittenAsItsExtensionSays) {
    // The vertex family at granularity 8: 22 bands after the four slots.
    SendDlgItemMessageW(viewer.controlPanel, IDC_VERTEX_CUT, BM_CLICK, 0, 0);
    PumpMessages();
    ASSERT_EQ(PaletteOf(viewer).size(), 26u);
    struct Case {
        const char* name;
        PaletteFormat format;
    };
    const Case cases[] = {
        {"palette.gpl", PaletteFormat::gimp},
        {"palette.css", PaletteFormat::css},
        {"palette.json", PaletteFormat::json},
        {"palette.ase", PaletteFormat::ase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = SettingsFolder() + c.name;
        SaveThroughTheDialog(Wide(path));
        EXPECT_TRUE(driver.sawDialog) << "the Save As dialog opened";
        EXPECT_EQ(ReadFile(path), PaletteFileBytes(PaletteOf(viewer), c.format));
    }
    std::vector<std::string> added = NewNames();
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{"palette.ase", "palette.css", "palette.gpl", "palette.json"}))
        << "nothing but the files themselves";
}

TEST_F(PaletteFileTest, ACancelledDialogWritesNothing) {
    SaveThroughTheDialog(L"");
    EXPECT_TRUE(driver.sawDialog);
    EXPECT_TRUE(NewNames().empty());
    EXPECT_TRUE(IsWindow(viewer.mainWindow));
}

// An existing file is replaced whole in one rename, its old text gone and
// nothing left beside it; one that cannot be read or written keeps its text.
TEST_F(PaletteFileTest, AFileThereIsReplacedOnlyWhereItCanBeRead) {
    const std::string path = SettingsFolder() + "palette.gpl";
    const std::string expected = PaletteFileBytes(PaletteOf(viewer), PaletteFormat::gimp);
    WriteFile(path, std::string(5000, 'x'));
    SaveThroughTheDialog(Wide(path));
    EXPECT_TRUE(driver.sawOverwritePrompt);
    EXPECT_EQ(ReadFile(path), expected);

    const std::string held = std::string(300, 'h');
    WriteFile(path, held);
    {
        // Held by another program that shares nothing: it cannot be read.
        HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        SaveThroughTheDialog(Wide(path));
        CloseHandle(holder);
    }
    EXPECT_EQ(ReadFile(path), held);

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    SaveThroughTheDialog(Wide(path));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(path), held);

    SaveThroughTheDialog(Wide(path), false);
    EXPECT_EQ(ReadFile(path), held) << "the user said no to replacing it";
    EXPECT_EQ(NewNames(), std::vector<std::string>{"palette.gpl"}) << "no temporary file left beside it";
}

// The format chosen in the list is the one written when the name's extension
// is none of the four: each of the four chosen, the file named palette.txt.
TEST_F(PaletteFileTest, TheFormatChosenInTheListIsReadBack) {
    const std::string path = SettingsFolder() + "palette.txt";
    const PaletteFormat formats[] = {PaletteFormat::gimp, PaletteFormat::css, PaletteFormat::json, PaletteFormat::ase};
    for (int index = 4; index >= 1; --index) {
        SCOPED_TRACE(index);
        DeleteFileA(path.c_str());
        SaveThroughTheDialog(Wide(path), true, index);
        EXPECT_EQ(ReadFile(path), PaletteFileBytes(PaletteOf(viewer), formats[index - 1]));
    }
    EXPECT_EQ(NewNames(), std::vector<std::string>{"palette.txt"});
}

// The first save of a run offers tintbox-palette.gpl in Documents; a choice of
// format renames the offered name; the next save opens where the last one
// went, with the format chosen last; a name without an extension takes the
// chosen format's.
TEST_F(PaletteFileTest, TheDialogOffersANameAndRemembersTheFolderAndFormat) {
    SaveThroughTheDialog(L"", true, 2);
    EXPECT_EQ(driver.offeredName, L"tintbox-palette.gpl");
    EXPECT_EQ(driver.offeredFormat, 1);
    EXPECT_EQ(driver.nameAfterChoice, L"tintbox-palette.css") << "the offered name follows the list";
    EXPECT_TRUE(NewNames().empty()) << "cancelled: nothing written";

    // A bare name goes into Documents the first time.
    SaveThroughTheDialog(L"tintbox-first", true, 3);
    wchar_t documents[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)));
    const std::wstring first = std::wstring(documents) + L"\\tintbox-first.json";
    EXPECT_NE(GetFileAttributesW(first.c_str()), INVALID_FILE_ATTRIBUTES) << "saved in Documents";
    DeleteFileW(first.c_str());

    SaveThroughTheDialog(Wide(SettingsFolder() + "palette.ase"));
    EXPECT_EQ(driver.offeredName, L"tintbox-palette.json") << "the format chosen last";
    EXPECT_EQ(driver.offeredFormat, 3);
    // The next bare name goes where the last palette went.
    SaveThroughTheDialog(L"palette-again", true, 2);
    EXPECT_EQ(ReadFile(SettingsFolder() + "palette-again.css"),
              PaletteFileBytes(PaletteOf(viewer), PaletteFormat::css));

    // A new run starts in Documents again.
    CloseProgram();
    StartProgram();
    SaveThroughTheDialog(L"tintbox-second");
    const std::wstring second = std::wstring(documents) + L"\\tintbox-second.gpl";
    EXPECT_NE(GetFileAttributesW(second.c_str()), INVALID_FILE_ATTRIBUTES) << "saved in Documents";
    DeleteFileW(second.c_str());
}

// Long paths typed into the dialog: the program goes on, and where the folder
// is there the file is written, at 260, 270, 300 and 1,000 characters.
TEST_F(PaletteFileTest, ALongPathTypedIntoTheDialogIsNoCrash) {
    const std::wstring base = L"\\\\?\\" + Wide(SettingsFolder());
    for (size_t length : {260u, 270u, 300u, 1000u}) {
        SCOPED_TRACE(length);
        std::wstring folder = Wide(SettingsFolder()) + L"palette-long";
        std::wstring extended = base + L"palette-long";
        CreateDirectoryW(extended.c_str(), nullptr);
        const std::wstring fileName = L"\\p.gpl";
        while (folder.size() + fileName.size() < length) {
            const size_t part = std::min<size_t>(200, length - folder.size() - fileName.size() - 1);
            const std::wstring name(part, L'd');
            folder += L"\\" + name;
            extended += L"\\" + name;
            CreateDirectoryW(extended.c_str(), nullptr);
        }
        while (folder.size() + fileName.size() > length) folder.pop_back(), extended.pop_back();
        CreateDirectoryW(extended.c_str(), nullptr);
        const std::wstring path = folder + fileName;
        ASSERT_EQ(path.size(), length);
        SaveThroughTheDialog(path);
        EXPECT_TRUE(IsWindow(viewer.mainWindow)) << "the program goes on";
        const std::string written = ReadLongPath(extended + L"\\p.gpl");
        EXPECT_EQ(written, PaletteFileBytes(PaletteOf(viewer), PaletteFormat::gimp));
    }
}

// What a killed wineserver left beside a palette file, the save's temporary
// file with its delete on close never carried out, goes at the next save of
// that file; what is not the save's own stays.
TEST_F(PaletteFileTest, TheSavesOwnLeftoverGoesAtTheNextSave) {
    const std::string folder = SettingsFolder();
    const std::string gimp = PaletteFileBytes(PaletteOf(viewer), PaletteFormat::gimp);
    struct Leftover {
        const char* name;
        std::string bytes;
        bool goes;
    };
    const Leftover leftovers[] = {
        {"palette.gpl.0badc0de.tmp", gimp.substr(0, 9), true},  // cut short while written
        {"palette.gpl.00000000.tmp", "", true},                 // made, nothing written yet
        {"palette.gpl.12345678.tmp", gimp, true},               // whole
        {"palette.gpl.87654321.tmp", "hello", false},           // not a palette of ours
        {"palette.gpl.ABCDEF01.tmp", gimp, false},              // not a name the save spells
        {"palette.gpl.1234567.tmp", gimp, false},
        {"palette-other.gpl.00000000.tmp", gimp, false},  // another file's
    };
    for (const Leftover& leftover : leftovers) WriteFile(folder + leftover.name, leftover.bytes);
    SaveThroughTheDialog(Wide(folder + "palette.gpl"));
    EXPECT_EQ(ReadFile(folder + "palette.gpl"), gimp);
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        const bool there = GetFileAttributesA((folder + leftover.name).c_str()) != INVALID_FILE_ATTRIBUTES;
        EXPECT_EQ(there, !leftover.goes);
        if (there) {
            EXPECT_EQ(ReadFile(folder + leftover.name), leftover.bytes) << "left as it was";
        }
        DeleteFileA((folder + leftover.name).c_str());
    }
}

// A file already there at a path longer than MAX_PATH is asked about as one
// at a short path is: kept when the user says no, replaced when yes.
TEST_F(PaletteFileTest, AFileThereAtALongPathIsReplacedOnlyWhenTheUserSaysYes) {
    std::wstring folder = Wide(SettingsFolder()) + L"palette-long-there";
    std::wstring extended = L"\\\\?\\" + folder;
    CreateDirectoryW(extended.c_str(), nullptr);
    for (const std::wstring& part : {std::wstring(150, L'e'), std::wstring(150, L'f')}) {
        folder += L"\\" + part;
        extended += L"\\" + part;
        CreateDirectoryW(extended.c_str(), nullptr);
    }
    const std::wstring path = folder + L"\\p.gpl";
    ASSERT_GT(path.size(), static_cast<size_t>(MAX_PATH));
    const std::string held(300, 'h');
    {
        HANDLE file =
            CreateFileW((extended + L"\\p.gpl").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(file, held.data(), static_cast<DWORD>(held.size()), &written, nullptr);
        CloseHandle(file);
    }
    SaveThroughTheDialog(path, false);
    EXPECT_TRUE(driver.sawOverwritePrompt) << "asked before replacing it";
    EXPECT_EQ(ReadLongPath(extended + L"\\p.gpl"), held) << "the user said no";
    SaveThroughTheDialog(path, true);
    EXPECT_EQ(ReadLongPath(extended + L"\\p.gpl"), PaletteFileBytes(PaletteOf(viewer), PaletteFormat::gimp));
}
