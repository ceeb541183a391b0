/*
 * Breaks text into lines no wider than a given width, as measured by the font. wrapText() cuts at
 * newlines, drops one carriage return before each cut or the end, and passes every paragraph to
 * wrapParagraph(), which appends to the shared list. Empty text gives no lines, but a final
 * newline adds an empty one.
 */
#include "gfx/textwrap.h"

#include "gfx/fontfallback.h"

namespace {

// Appends the words of one paragraph, each line as full as it can be.
void wrapParagraph(const std::string& paragraph, const TTFont& font, int width, std::vector<std::string>& lines) {
    std::string line;
    const auto fits = [&](const std::string& text) { return font.width(text) <= width; };
    size_t at = 0;
    while (at < paragraph.size()) {
        const size_t space = paragraph.find(' ', at);
        const std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? paragraph.size() : space + 1;
        // A second space in a row yields an empty word, so inside a line the extra space is kept,
        // while leading spaces vanish because line is still empty.
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the line goes character by character.
        for (std::optional<Utf8Char> c = nextUtf8(word, 0); c; c = nextUtf8(word, c->begin + c->length)) {
            const std::string character = word.substr(c->begin, c->length);
            // A character too wide by itself is still placed on an empty line, so the loop moves
            // on without adding blank lines.
            if (!line.empty() && !fits(line + character)) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
        }
    }
    // Runs for an empty paragraph too, which keeps blank lines in the result.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, const TTFont& font, int width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t at = 0;
    for (;;) {
        const size_t end = text.find('\n', at);
        std::string paragraph = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        wrapParagraph(paragraph, font, width, lines);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}
