#pragma once
// Writes a theme file. Everything the format cannot hold is refused with a
// ThemeError before a single byte is produced.

#include <cstdint>
#include <vector>

#include "model.h"

namespace theme {

// Throws ThemeError naming what the file format cannot hold.
void validate(const Theme& theme);

// validate, then the file's bytes.
std::vector<std::uint8_t> writeTheme(const Theme& theme);

// The one run encoding that the writer uses, so that the same picture always
// gives the same bytes.
void encodeSprite(const Picture& picture, Mode mode, std::vector<std::uint8_t>& out);

// True for the bytes the program's word reader treats as white space.
inline bool isWhiteSpace(std::uint8_t c) { return c == 32 || (c >= 9 && c <= 13); }

}  // namespace theme
