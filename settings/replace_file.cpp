#include "settings/replace_file.h"

#include <windows.h>

#include "common/owned.h"
#include "settings/file_facts.h"
#include "settings/long_paths.h"
#include "settings/save_writers.h"
#include "settings/settings_paths.h"
#include "settings/settings_text.h"

using namespace settings_disk;

bool WriteFileReplacing(const std::wstring& given, const std::string& bytes) {
    const std::wstring path = ExtendedLengthPath<wchar_t>(given);
    std::wstring target = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool nothingThere = attributes == INVALID_FILE_ATTRIBUTES;
    if (nothingThere) {
        // Only a name that is free: not a file whose attributes cannot be
        // had (a pipe, a device), nor a link that leads nowhere.
        const DWORD error = GetLastError();
        if ((error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) || NameIsTaken(path)) return false;
    } else {
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
        FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr));
        FileFacts facts;
        if (!file.IsSet() || GetFileType(file.get()) != FILE_TYPE_DISK || !FactsOf(file.get(), path, facts) ||
            facts.severalNames || IsTheProgram(facts.identity))
            return false;
        char block[512];
        DWORD read = 0;
        if (!ReadFile(file.get(), block, sizeof block, &read, nullptr)) return false;
        if (!facts.finalPath.empty()) target = facts.finalPath;
    }
    TemporaryFile copy(target, bytes, FILE_ATTRIBUTE_NORMAL);
    // Over no file that came under the name since it was found free.
    return copy.MoveTo(target, nothingThere ? 0 : MOVEFILE_REPLACE_EXISTING);
}
