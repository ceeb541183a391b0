#pragma once
// A record's bytes as UTF-8 text: a UTF-8 or UTF-16 byte order mark first,
// else the encoding the root's CA names, else UTF-8 where the bytes are
// that and ISO-8859-1 (SGF's own default) where they are not. Bytes that
// are no text of their encoding become U+FFFD, with a warning.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct SgfText {
    std::string text;  // UTF-8
    // Where the text and the file part ways: each pair is an offset in the
    // text and the file's offset of the same character, for telling the
    // file's byte of what the reader finds in the text.
    std::vector<std::pair<std::size_t, std::size_t>> marks;
    std::vector<std::string> warnings;

    std::size_t fileOffset(std::size_t textOffset) const;
};

SgfText decodeSgfText(const std::string& bytes);

// The value of the first "CA[" in the bytes, or "": the root's, in any
// record that has one. It is looked for before the text is decoded, which
// its value (ASCII) survives.
std::string sgfCharset(const std::string& bytes);
