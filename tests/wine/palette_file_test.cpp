// Saving the palette through the standard Save As dialog: the dialog driven
// from a timer inside its own loop, the file's bytes for each format, a
// cancelled dialog, and files that must be left as they are.
#include <windows.h>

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

struct Driver {
    std::wstring fileName;  // typed into the dialog; empty: cancel it
    bool confirmOverwrite = true;
    bool sawDialog = false;
    bool sawOverwritePrompt = false;
    bool submitted = false;
    int ticks = 0;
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
    if (++driver.ticks > 100) {
        KillTimer(nullptr, timer);
        return;
    }
    HWND dialog = ShownDialog();
    if (!dialog) return;
    if (driver.submitted) {
        // The question whether to replace the file there.
        driver.sawOverwritePrompt = true;
        PostMessageW(dialog, WM_COMMAND, driver.confirmOverwrite ? IDYES : IDNO, 0);
        if (!driver.confirmOverwrite) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    driver.sawDialog = true;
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
void SaveThroughTheDialog(const std::wstring& fileName, bool confirmOverwrite = true) {
    driver = Driver{fileName, confirmOverwrite};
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
