#include "settings/settings_file.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "common/viewer_state.h"
#include "settings/settings_text.h"

namespace {

// The settings file's path from the module's own path. False when the module
// path is unavailable or truncated, or when the result would not fit.
bool BuildSettingsPath(char (&path)[settingsPathBufferSize]) {
    char modulePath[settingsPathBufferSize];
    DWORD length = GetModuleFileNameA(viewer.appInstance, modulePath, static_cast<DWORD>(sizeof modulePath));
    // A result that fills the buffer may be cut off (and is unterminated on
    // older systems): it would name the wrong file.
    if (length == 0 || length >= sizeof modulePath) return false;
    return SettingsPathFromModulePath(std::string_view(modulePath, length), path, sizeof path);
}

size_t ReadFromFile(void* context, char* buffer, size_t capacity) {
    return std::fread(buffer, 1, capacity, static_cast<std::FILE*>(context));
}

// Writes `text` into a file opened in text mode; true only when all of it
// reached the file and the file closed cleanly.
bool WriteWhole(std::FILE* file, const std::string& text) {
    bool written = std::fputs(text.c_str(), file) >= 0;
    written = std::fflush(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

}  // namespace

void LoadSettings() {
    char path[settingsPathBufferSize];
    if (!BuildSettingsPath(path)) return;
    // Text mode, as the file was written; the shared reader takes CR LF or LF
    // either way and cuts lines into the same 259-character pieces as fgets.
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return;
    ReadSettings(viewer, ReadFromFile, file);
    std::fclose(file);
}

void SaveSettings() {
    char path[settingsPathBufferSize];
    if (!BuildSettingsPath(path)) return;
    const std::string text = FormatSettingsText(viewer);

    char newPath[settingsPathBufferSize];
    int n = std::snprintf(newPath, sizeof newPath, "%s.new", path);
    if (n > 0 && static_cast<size_t>(n) < sizeof newPath) {
        if (std::FILE* file = std::fopen(newPath, "w")) {
            if (WriteWhole(file, text) &&
                MoveFileExA(newPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                return;
            }
            // The old settings stay as they were; drop the incomplete copy.
            DeleteFileA(newPath);
            return;
        }
    }

    // No file can be made beside the old one: write in place.
    if (std::FILE* file = std::fopen(path, "w")) WriteWhole(file, text);
}
