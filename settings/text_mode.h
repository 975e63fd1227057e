// A settings file's bytes as the C runtime's text mode delivers them to a
// reader, at most settingsReadLimit of them: the encoding of a UTF-16 file
// undone, CR LF made LF, and the text ended at a Ctrl-Z.
#pragma once

#include <cstddef>
#include <cstring>

#include "settings/settings_text.h"

namespace settings_text_mode {

// The bytes of a settings file, at most settingsReadLimit of them, with a
// look-ahead of a few bytes.
class FileBytes {
public:
    FileBytes(SettingsByteSource source, void* context) : source_(source), context_(context) {}

    // The byte `ahead` places after the next one, without taking it; -1 past the end.
    int Peek(size_t ahead) {
        while (pos_ + ahead >= length_ && Refill()) {}
        return pos_ + ahead < length_ ? static_cast<unsigned char>(block_[pos_ + ahead]) : -1;
    }

    int Take() {
        int c = Peek(0);
        if (c >= 0) ++pos_;
        return c;
    }

private:
    // Appends the source's next bytes to what is left unread; false once it has no more.
    bool Refill() {
        if (sourceEnded_) return false;
        std::memmove(block_, block_ + pos_, length_ - pos_);
        length_ -= pos_;
        pos_ = 0;
        size_t room = sizeof block_ - length_;
        if (room > settingsReadLimit - consumed_) room = settingsReadLimit - consumed_;
        size_t n = room == 0 ? 0 : source_(context_, block_ + length_, room);
        if (n > room) n = room;
        if (n == 0) {
            sourceEnded_ = true;
            return false;
        }
        length_ += n;
        consumed_ += n;
        return true;
    }

    SettingsByteSource source_;
    void* context_;
    char block_[4096];
    size_t length_ = 0;
    size_t pos_ = 0;
    size_t consumed_ = 0;
    bool sourceEnded_ = false;
};

// The file's characters as single bytes of the program's own text. A file
// that begins with a UTF-16 byte-order mark, little- or big-endian, is decoded
// from it, each character outside ASCII (a surrogate pair counting as one)
// becoming settingsNonAsciiCharacter; an odd byte at its end is dropped. Any
// other file is taken byte by byte, after a UTF-8 byte-order mark at its start.
class ProgramCharacters {
public:
    explicit ProgramCharacters(FileBytes& bytes) : bytes_(bytes) {
        const int first = bytes_.Peek(0), second = bytes_.Peek(1);
        if (first == 0xFF && second == 0xFE) {
            encoding_ = Encoding::utf16LittleEndian;
        } else if (first == 0xFE && second == 0xFF) {
            encoding_ = Encoding::utf16BigEndian;
        } else {
            static constexpr int utf8Mark[] = {0xEF, 0xBB, 0xBF};
            bool isMark = true;
            for (size_t i = 0; i < 3 && isMark; ++i) isMark = bytes_.Peek(i) == utf8Mark[i];
            if (isMark)
                for (int i = 0; i < 3; ++i) bytes_.Take();
            return;
        }
        bytes_.Take();
        bytes_.Take();
    }

    // The next character, or -1 at the end, without taking it.
    int Peek() {
        if (!peeked_) {
            next_ = Decode();
            peeked_ = true;
        }
        return next_;
    }

    int Take() {
        const int c = Peek();
        peeked_ = false;
        return c;
    }

private:
    enum class Encoding { bytes, utf16LittleEndian, utf16BigEndian };

    // The next UTF-16 code unit, or -1 when fewer than two bytes are left.
    int CodeUnit() {
        const int first = bytes_.Take();
        const int second = bytes_.Take();
        if (first < 0 || second < 0) return -1;
        return encoding_ == Encoding::utf16LittleEndian ? first | second << 8 : first << 8 | second;
    }

    int Decode() {
        if (encoding_ == Encoding::bytes) return bytes_.Take();
        const int unit = CodeUnit();
        if (unit < 0) return -1;
        if (unit < 0x80) return unit;
        // A high surrogate followed by a low one is a single character.
        if (unit >= 0xD800 && unit <= 0xDBFF && bytes_.Peek(1) >= 0) {
            const int low = encoding_ == Encoding::utf16LittleEndian ? bytes_.Peek(0) | bytes_.Peek(1) << 8
                                                                     : bytes_.Peek(0) << 8 | bytes_.Peek(1);
            if (low >= 0xDC00 && low <= 0xDFFF) CodeUnit();
        }
        return static_cast<unsigned char>(settingsNonAsciiCharacter);
    }

    FileBytes& bytes_;
    Encoding encoding_ = Encoding::bytes;
    bool peeked_ = false;
    int next_ = -1;
};

// The characters of a settings file as the C runtime's text mode delivers
// them: CR LF becomes LF, a CR alone stays, and a Ctrl-Z ends the text.
class TextModeCharacters {
public:
    TextModeCharacters(SettingsByteSource source, void* context) : bytes_(source, context), characters_(bytes_) {}

    // The next character, or -1 at the end of the text.
    int Next() {
        if (ended_) return -1;
        int c = characters_.Take();
        if (c < 0 || c == ctrlZ) {
            ended_ = true;
            return -1;
        }
        if (c == '\r' && characters_.Peek() == '\n') return characters_.Take();
        return c;
    }

private:
    static constexpr int ctrlZ = 0x1A;

    FileBytes bytes_;
    ProgramCharacters characters_;
    bool ended_ = false;
};

}  // namespace settings_text_mode
