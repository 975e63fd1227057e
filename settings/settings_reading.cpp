// Reading a whole settings file: its bytes split into pieces as fgets with a
// 260-character buffer splits them, each piece applied, then the checks.
#include <cstring>

#include "settings/settings_text.h"
#include "settings/text_mode.h"

using settings_text_mode::TextModeCharacters;

namespace {

struct TextSource {
    std::string_view text;
};

size_t ReadFromText(void* context, char* buffer, size_t capacity) {
    TextSource& source = *static_cast<TextSource*>(context);
    size_t n = source.text.size() < capacity ? source.text.size() : capacity;
    if (n > 0) std::memcpy(buffer, source.text.data(), n);
    source.text.remove_prefix(n);
    return n;
}

// Whether a piece holds nothing but white space, its line end included.
bool IsBlank(const char* piece, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const char c = piece[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') return false;
    }
    return true;
}

SettingsLineCounts ReadCounting(ViewerModel& m, SettingsByteSource source, void* context) {
    const ViewerModel before = m;
    SettingsLineCounts counts;
    RecentLines recent;
    TextModeCharacters characters(source, context);
    char piece[settingsLineBufferSize];
    size_t pieceLength = 0;
    const auto apply = [&] {
        if (ApplySettingsLine(m, piece, pieceLength, &recent))
            ++counts.settingsLines;
        else if (!IsBlank(piece, pieceLength))
            ++counts.foreignLines;
        pieceLength = 0;
    };
    for (int c = characters.Next(); c >= 0; c = characters.Next()) {
        piece[pieceLength++] = static_cast<char>(c);
        // Like fgets: a piece ends after its "\n" or when the buffer is full.
        if (c == '\n' || pieceLength == settingsLineBufferSize - 1) apply();
    }
    if (pieceLength > 0) apply();

    TakeRecentLines(m, recent);
    FinishSettings(m, before);
    return counts;
}

}  // namespace

size_t ReadSettings(ViewerModel& m, SettingsByteSource source, void* context) {
    return ReadCounting(m, source, context).settingsLines;
}

size_t ReadSettingsText(ViewerModel& m, std::string_view bytes) {
    return ReadSettingsTextCounting(m, bytes).settingsLines;
}

SettingsLineCounts ReadSettingsTextCounting(ViewerModel& m, std::string_view bytes) {
    TextSource source{bytes};
    return ReadCounting(m, ReadFromText, &source);
}
