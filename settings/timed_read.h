// The start-up read of the settings file, on a thread of its own and for at
// most about a second, leftovers of an earlier save put right first.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/file_facts.h"
#include "settings/leftovers.h"

// The settings file on disk, inside the settings room only: for LoadSettings.
namespace settings_disk {

// One reading of the settings file. Shared by the thread that reads and the
// one that waits for it, so that a reader still stuck in the system when the
// wait ends can be left behind safely.
struct SettingsRead {
    enum class Outcome { unreadable, notThere, read };

    std::wstring path;
    std::string bytes;  // what the file held, up to settingsReadLimit bytes
    FileFacts facts;
    Outcome outcome = Outcome::unreadable;
    std::vector<HeldLeftover> heldLeftovers;  // leftovers of ours that another program held
};

// How long start-up waits for the settings file to be opened and read. A file
// on a share whose server stopped answering would otherwise hold the window up
// for good.
inline constexpr DWORD readTimeLimit = 1000;

// Reads the file at `read->path` on a thread of its own; true when that ended
// within `milliseconds`. A thread still reading then ends with the process at
// the latest, which returning from WinMain ends.
bool ReadWithin(const std::shared_ptr<SettingsRead>& read, DWORD milliseconds);

}  // namespace settings_disk
