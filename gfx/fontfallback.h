#pragma once
// Where a character the label font lacks can be found: the fonts installed
// on the system, asked through fontconfig, so that names and comments in any
// script (CJK names are common in records from Asian servers) show their own
// characters rather than replacement boxes.

#include <cstdint>
#include <optional>
#include <string>

struct FontFace {
    std::string file;
    int index = 0;  // the face in a collection (.ttc)
    bool operator<(const FontFace& o) const { return file != o.file ? file < o.file : index < o.index; }
};

// A font file that has a glyph for 'codepoint', if the system has one.
// Each character is asked once for the program's life.
std::optional<FontFace> fallbackFaceFor(std::uint32_t codepoint);

// The code points of UTF-8 text; a byte that starts no well-formed
// character stands for itself (as the font engine draws it).
struct Utf8Char {
    std::uint32_t codepoint;
    size_t begin, length;  // its bytes in the text
};
std::optional<Utf8Char> nextUtf8(const std::string& text, size_t at);
