// The game's words for the player: a result, and why a move was refused,
// as far as the referee's board tells.

#include <gtest/gtest.h>

#include <sstream>

#include "game/gamestatus.h"
#include "game/illegalmove.h"
#include "settings/options.h"

namespace {

TEST(GameWordsTest, AResultInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"B+3.5", "Black wins by 3.5"}, {"W+44.5", "White wins by 44.5"}, {"W+R", "Black resigned"},
        {"B+R", "White resigned"},      {"W+T", "White wins on time"},    {"B+T", "Black wins on time"},
        {"0", "A draw"},                {"", "Result unknown"},           {"Void", "Void"},
    };
    for (const auto& [result, words] : cases) EXPECT_EQ(resultInWords(result), words) << result;
}

// A 5 x 5 board drawn from its top row down: X black, O white.
Board drawn(const std::vector<std::string>& rows) {
    Board board(5);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != '.')
                board.setVertex(Vertex(static_cast<unsigned char>(4 - r), static_cast<unsigned char>(c)),
                                rows[r][c] == 'X' ? Board::BLACK : Board::WHITE);
    return board;
}

TEST(GameWordsTest, WhyAMoveWasRefused) {
    struct Case {
        std::vector<std::string> board;
        const char* move;  // on the bottom row: A1 to E1
        bool black;
        const char* why;
    };
    const Case cases[] = {
        {{".....", ".....", ".....", "O....", "XO..."}, "A1", true, "Illegal move: the point is taken"},
        {{".....", ".....", ".....", "O....", ".O..."}, "A1", true, "Illegal move: suicide"},
        // Two stones of black's own left without a liberty.
        {{".....", ".....", "O....", "XO...", ".O..."}, "A1", true, "Illegal move: suicide"},
        // The same point joins a chain that breathes: a ko or a rule of the referee's.
        {{".....", ".....", ".....", "X....", ".O..."}, "A1", true, "Illegal move"},
        // Takes the white stone on B1: a ko, not suicide.
        {{".....", ".....", ".....", "OX...", ".OX.."}, "A1", false, "Illegal move"},
        {{".....", ".....", ".....", "X....", ".X..."}, "A1", false, "Illegal move: suicide"},
    };
    for (const Case& c : cases) {
        const Vertex v(0, static_cast<unsigned char>(c.move[0] - 'A'));
        EXPECT_EQ(whyIllegal(drawn(c.board), v, c.black), c.why) << c.move << " on " << c.board[3] << "/" << c.board[4];
    }
}

// The board's two settings are words: one that is none of them is a note
// and leaves the default; a CRLF file's line end is no part of the word.
TEST(GameWordsTest, TheBoardsSettingsAreWords) {
    struct Case {
        const char* lines;
        const char* sound;
        const char* numbers;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"", "off", "off", {}},
        {"sound on\r\nmovenumbers last\r\n", "on", "last", {}},
        {"sound on\nsound off\nmovenumbers all\n", "off", "all", {}},
        {"sound loud\nmovenumbers 10\n", "off", "off",
         {"\"sound loud\": sound wants on or off; the line is skipped (fix or remove it)",
          "\"movenumbers 10\": movenumbers wants off, last (the last ten moves) or all; the line is skipped (fix or "
          "remove it)"}},
    };
    for (const Case& c : cases) {
        Options options;
        std::istringstream in(c.lines);
        options.load(in);
        EXPECT_EQ(options.getSound(), c.sound) << c.lines;
        EXPECT_EQ(options.getMoveNumbers(), c.numbers) << c.lines;
        EXPECT_EQ(options.getNotes(), c.notes) << c.lines;
    }
}

}  // namespace
