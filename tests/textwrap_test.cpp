// Text broken into lines of a width: at line breaks, between words, and
// inside words (and CJK text, which has no spaces) only where it must.

#include "gfx/textwrap.h"

#include <gtest/gtest.h>

namespace {

TEST(WrapText, EveryLineFitsAndNothingIsLost) {
    TTFont font(VOREL_BUILD_DIR "/timrom.ttf", 15);
    const int width = font.width("a good shape here");
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"short", {"short"}},
        {"a good shape here and there", {"a good shape here", "and there"}},
        {"first\nsecond", {"first", "second"}},
        {"first\r\n\r\nafter a blank", {"first", "", "after a blank"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, font, width), c.lines) << c.text;

    // A word, or a run of CJK characters, wider than the line is broken
    // between characters, never inside one's bytes.
    for (const std::string& text : {std::string(60, 'm'), std::string("黒は隅で生きる。白は上辺に向かう。これで互角の別れ。")}) {
        const std::vector<std::string> lines = wrapText(text, font, width);
        ASSERT_GT(lines.size(), 1u) << text;
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(font.width(line), width) << line;
            joined += line;
        }
        EXPECT_EQ(joined, text);
    }
}

}  // namespace
