/*
 * Tells the save and the leftover check about a file on disk by asking Windows. Callers open the
 * file themselves and pass the handle to FactsOf first; the identity it fills in can go on to
 * IsTheProgram, while ReadUpToLimit reads on from the handle's current position. HoldingOf works
 * by path alone, and its answer is good only for the moment it is asked.
 */
#include "settings/file_facts.h"

#include <algorithm>

#include "common/owned.h"
#include "settings/long_paths.h"
#include "settings/settings_paths.h"
#include "settings/settings_text.h"

namespace settings_disk {

namespace {

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    // Widened before the shift, since shifting 32 bits by 32 is undefined: high 1 and low 2 give
    // 0x100000002.
    return {information.dwVolumeSerialNumber, uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

// Whether `path` opens with `access`, sharing everything or nothing.
bool Opens(const std::wstring& path, DWORD access, DWORD sharing) {
    FileHandle file(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
    return file.IsSet();
}

}  // namespace

bool FactsOf(HANDLE file, const std::wstring& path, FileFacts& facts) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file, &information)) return false;
    facts.identity = IdentityOf(information);
    facts.size = uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    facts.finalPath = FinalPathOf(file);
    std::wstring expected = path;
    // Asking for no access is enough to query the folder, and CreateFileW opens a folder only with
    // FILE_FLAG_BACKUP_SEMANTICS.
    FileHandle folder(
        CreateFileW(FolderOf(path).c_str(), 0, shareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (folder.IsSet()) {
        const std::wstring folderPath = FinalPathOf(folder.get());
        // If C:\link leads to D:\real, C:\link\a.ini is expected at D:\real\a.ini, so only a link
        // at a.ini itself counts as one.
        if (!folderPath.empty()) expected = folderPath + path.substr(path.find_last_of(L'\\'));
    }
    facts.throughLink = facts.finalPath.empty() || !SamePath(facts.finalPath, expected);
    facts.severalNames = information.nNumberOfLinks > 1;
    return true;
}

bool IsTheProgram(const FileIdentity& identity) {
    const std::wstring module = ModulePath();
    if (module.empty()) return true;
    FileHandle program(
        CreateFileW(ExtendedLengthPath<wchar_t>(module).c_str(), 0, shareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!program.IsSet() || !GetFileInformationByHandle(program.get(), &information)) return true;
    return identity == IdentityOf(information);
}

bool ReadUpToLimit(HANDLE file, std::string& bytes) {
    bytes.clear();
    char block[4096];
    while (bytes.size() < settingsReadLimit) {
        // With 100 bytes left before the limit only 100 are asked for, so `bytes` never grows past
        // it.
        const size_t wanted = std::min(sizeof block, settingsReadLimit - bytes.size());
        DWORD got = 0;
        if (!ReadFile(file, block, static_cast<DWORD>(wanted), &got, nullptr)) return false;
        if (got == 0) break;
        bytes.append(block, got);
    }
    return true;
}

Holding HoldingOf(const std::wstring& path) {
    Holding holding;
    // Nobody else has it open if it opens without sharing.
    holding.held = !Opens(path, DELETE, 0);
    if (holding.held) {
        // Sharing everything here leaves a refusal to the other handles' sharing or to access
        // rights.
        holding.sharesRemoval = Opens(path, DELETE, shareAll);
        holding.sharesWriting = Opens(path, GENERIC_WRITE, shareAll);
    }
    return holding;
}

}  // namespace settings_disk
