#pragma once
// Text broken into lines that fit a width in a font: at the text's own line
// breaks, between words, and inside a word (or a run of CJK characters,
// which have no spaces) only where it is wider than a line.

#include <string>
#include <vector>

#include "gfx/ttfont.h"

std::vector<std::string> wrapText(const std::string& text, const TTFont& font, int width);
