#pragma once
// Writes a theme file. Everything the format cannot hold is refused with a
// ThemeError before a single byte is produced.

#include <cstdint>
#include <vector>

#include "format/theme.h"

namespace format {

// Throws ThemeError naming what the file format cannot hold.
void validate(const Theme& theme);

// validate, then the file's bytes.
std::vector<std::uint8_t> writeTheme(const Theme& theme);

// The one run encoding that the writer uses, so that the same picture always
// gives the same bytes.
void encodeSprite(const Picture& picture, Mode mode, std::vector<std::uint8_t>& out);

}  // namespace format
