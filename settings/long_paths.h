// Paths in the form that the wide file functions take at any length.
#pragma once

#include <string>
#include <string_view>

// `path` in the form that the wide file functions take at any length: an
// absolute drive path gets the "\\?\" prefix and a network path "\\server\..."
// the "\\?\UNC\" prefix. A path that has a prefix already, holds a "/" (which
// the prefix would not turn into "\\") or is relative comes back unchanged.
template <typename Char>
std::basic_string<Char> ExtendedLengthPath(std::basic_string_view<Char> path) {
    const auto at = [&](size_t i) { return i < path.size() ? path[i] : Char(0); };
    std::basic_string<Char> result;
    if (path.find(Char('/')) == std::basic_string_view<Char>::npos) {
        const Char letter = at(0);
        const bool isLetter =
            (letter >= Char('A') && letter <= Char('Z')) || (letter >= Char('a') && letter <= Char('z'));
        if (isLetter && at(1) == Char(':') && at(2) == Char('\\')) {
            for (char c : {'\\', '\\', '?', '\\'}) result.push_back(Char(c));
        } else if (at(0) == Char('\\') && at(1) == Char('\\') && at(2) != Char('?') && at(2) != Char('.') &&
                   at(2) != Char(0)) {
            for (char c : {'\\', '\\', '?', '\\', 'U', 'N', 'C'}) result.push_back(Char(c));
            path.remove_prefix(1);  // "\\server" becomes "\\?\UNC\server"
        }
    }
    result.append(path);
    return result;
}
