// GNU Go as the independent check of the game records: a record Vorel wrote
// loads into a fresh GNU Go as the position Vorel showed, and a record GNU Go
// wrote opens in Vorel as the position GNU Go had.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "enginetesting.h"
#include "game/game.h"
#include "game/sgfreader.h"
#include "game/sgfrecord.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

Vertex at(const char* text) {
    Vertex v;
    EXPECT_TRUE(parseVertex(text, v)) << text;
    return v;
}

Options settings(const std::string& text) {
    Options opt;
    std::istringstream in(text);
    opt.load(in);
    return opt;
}

// The answers of a GNU Go session given 'commands', in order.
std::vector<std::string> gnugo(const TempDir& dir, const std::string& commands) {
    writeFile(dir.path + "/commands", commands + "quit\n");
    std::string command = GNUGO_FAST + " <'" + dir.path + "/commands'";
    std::vector<std::string> answers;
    FILE* out = popen(command.c_str(), "r");
    EXPECT_NE(out, nullptr);
    if (!out) return answers;
    char line[8192];
    while (std::fgets(line, sizeof line, out)) {
        std::string text(line);
        if (text.rfind("=", 0) != 0) continue;
        text = text.substr(1, text.find_last_not_of("\r\n"));
        answers.push_back(text.empty() || text[0] != ' ' ? text : text.substr(1));
    }
    EXPECT_EQ(pclose(out), 0);
    return answers;
}

// A board of the given size holding GNU Go's "list_stones" answers.
std::unique_ptr<Board> position(unsigned char size, const std::string& black, const std::string& white) {
    auto board = std::make_unique<Board>(size);
    for (auto [list, colour] : {std::pair{black, Board::BLACK}, std::pair{white, Board::WHITE}}) {
        std::istringstream in(list);
        for (std::string point; in >> point;) board->setVertex(at(point.c_str()), colour);
    }
    return board;
}

void expectSamePosition(const Board& vorel, const Board& gnugo) {
    for (unsigned char r = 0; r < vorel.getSize(); ++r)
        for (unsigned char c = 0; c < vorel.getSize(); ++c)
            EXPECT_EQ(int(vorel.getVertex(Vertex(r, c))), int(gnugo.getVertex(Vertex(r, c))))
                << toString(Vertex(r, c));
}

int stones(const Board& board) {
    int n = 0;
    for (unsigned char r = 0; r < board.getSize(); ++r)
        for (unsigned char c = 0; c < board.getSize(); ++c) n += board.getVertex(Vertex(r, c)) != Board::EMPTY;
    return n;
}

class RecordForGnuGo : public testing::TestWithParam<int> {};

TEST_P(RecordForGnuGo, AGameOfSixtyMovesWithCapturesAndPassesLoadsAsVorelShowedIt) {
    const auto size = static_cast<unsigned char>(GetParam());
    TempDir dir;
    CaptureStdout();
    {
        Game game(settings("boardsize " + std::to_string(size) + "\ncontroller 1\nblack 1\nwhite 1\ncomputer1 " +
                           GNUGO_FAST + "\n"));
        // Black takes two white stones in the corner, white passes, then
        // GNU Go plays both sides, black passing once more on the way.
        for (const char* point : {"B1", "A1", "B2", "A2", "A3"})
            ASSERT_TRUE(game.getMoves().size() % 2 == 0 ? game.blackM(at(point)) : game.whiteM(at(point)));
        game.whiteP();
        while (game.getMoves().size() < 64) {
            const bool black = game.getMoves().size() % 2 == 0;
            if (game.getMoves().size() == 40) game.blackP();
            else if (black) game.blackC();
            else game.whiteC();
            game.awaitComputer();
        }
        int stoneMoves = 0;
        for (const Move& m : game.getMoves()) stoneMoves += m.vertex.isValid();
        ASSERT_LT(stones(game.getBoard()), stoneMoves) << "no capture";

        RecordHeader header;
        header.size = size;
        header.black = header.white = "gnugo-fast";
        header.rules = "Japanese";
        writeFile(dir.path + "/game.sgf", sgfText(header, game.getMoves()));
        std::vector<std::string> answers =
            gnugo(dir, "loadsgf " + dir.path + "/game.sgf\nlist_stones black\nlist_stones white\n");
        ASSERT_EQ(answers.size(), 4u);  // and quit
        EXPECT_EQ(answers[0], "black");  // to move after white's last move
        expectSamePosition(game.getBoard(), *position(size, answers[1], answers[2]));
    }
    GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordForGnuGo, testing::Values(9, 19));

TEST(RecordFromGnuGo, APrintedGameOpensAsGnuGoHadIt) {
    TempDir dir;
    const std::string record = dir.path + "/printed.sgf";
    // A handicap game played through GTP, with a capture and a pass; GNU Go
    // prints the position it reached.
    std::string commands = "boardsize 9\nfixed_handicap 2\nplay white B1\nplay black A1\nplay white A2\n";
    for (int n = 0; n < 30; ++n) commands += n == 12 ? "play black pass\n" : n % 2 == 0 ? "genmove black\n" : "genmove white\n";
    commands += "printsgf " + record + "\nlist_stones black\nlist_stones white\n";
    std::vector<std::string> answers = gnugo(dir, commands);
    ASSERT_GE(answers.size(), 3u);
    std::unique_ptr<Board> printed = position(9, answers[answers.size() - 3], answers[answers.size() - 2]);

    // The reader alone gives the position: GNU Go prints it as setup stones.
    SgfGame opened = readSgfFile(record);
    EXPECT_TRUE(opened.moves.empty());
    EXPECT_EQ(opened.size, 9);
    EXPECT_EQ(opened.handicap, "2");
    EXPECT_TRUE(opened.blackToMove);  // white made the last of the 33 moves
    Board read(9);
    for (const Vertex& v : opened.addBlack) read.setVertex(v, Board::BLACK);
    for (const Vertex& v : opened.addWhite) read.setVertex(v, Board::WHITE);
    expectSamePosition(read, *printed);
    EXPECT_EQ(printed->getVertex(at("A1")), Board::EMPTY);  // taken

    // And so does the game opened from it, its referee a GNU Go of its own.
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 0\ncomputer1 " + GNUGO_FAST + "\n"));
        game.loadSGF(record, opened.moves);
        expectSamePosition(game.getBoard(), *printed);
    }
    GetCapturedStdout();
}

}  // namespace
