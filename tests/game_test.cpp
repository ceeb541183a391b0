#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include "enginetesting.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

Options settings(const std::string& text) {
    Options opt;
    std::istringstream in(text);
    opt.load(in);
    return opt;
}

Vertex at(const char* text) {
    Vertex v;
    EXPECT_TRUE(parseVertex(text, v)) << text;
    return v;
}

// A regular expression that matches 'text' literally.
std::string literally(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) result += '\\';
        result += c;
    }
    return result;
}

// A command line without its number ("12 color D4" gives "color D4").
std::string withoutNumber(const std::string& line) {
    size_t start = line.find_first_not_of("0123456789");
    return start != std::string::npos && line[start] == ' ' ? line.substr(start + 1) : line;
}

// Every command an engine got but the colour questions, without numbers.
std::vector<std::string> moves(const TempDir& dir, const std::string& name) {
    std::vector<std::string> result;
    for (const std::string& line : received(dir, name)) {
        std::string command = withoutNumber(line);
        if (command.rfind("color ", 0) != 0) result.push_back(command);
    }
    return result;
}

// Black's move at D4, then white's at E5, by a human or an engine.
void playTwoMoves(Game& game, const Options& opt) {
    if (opt.getBlackplayer() == 0) {
        EXPECT_TRUE(game.blackM(at("D4")));
    } else {
        game.blackC();
        game.awaitComputer();
    }
    if (opt.getWhiteplayer() == 0) {
        EXPECT_TRUE(game.whiteM(at("E5")));
    } else {
        game.whiteC();
        game.awaitComputer();
    }
}

struct SeatCase {
    const char* settings;
    std::vector<std::vector<std::string>> told;  // by engine "one", "two", "three"
};

const std::string engineMoves = "genmove_black =%n D4\\n\\n\ngenmove_white =%n E5\\n\\n\n";

const SeatCase seatCases[] = {
    // One engine referees and plays white: its own move is not sent back to it.
    {"controller 1\nblack 0\nwhite 1\n", {{"boardsize 9", "is_legal black D4", "black D4", "genmove_white"}}},
    {"controller 1\nblack 1\nwhite 0\n", {{"boardsize 9", "genmove_black", "is_legal white E5", "white E5"}}},
    {"controller 1\nblack 0\nwhite 0\n",
     {{"boardsize 9", "is_legal black D4", "black D4", "is_legal white E5", "white E5"}}},
    // The second engine plays both colours.
    {"controller 1\nblack 2\nwhite 2\n",
     {{"boardsize 9", "black D4", "white E5"}, {"boardsize 9", "genmove_black", "genmove_white"}}},
    // Three engines: each is told every move it did not make.
    {"controller 1\nblack 2\nwhite 3\n",
     {{"boardsize 9", "black D4", "white E5"},
      {"boardsize 9", "genmove_black", "white E5"},
      {"boardsize 9", "black D4", "genmove_white"}}},
    // The referee's engine also holds the white seat.
    {"controller 2\nblack 1\nwhite 2\n",
     {{"boardsize 9", "genmove_black", "white E5"}, {"boardsize 9", "black D4", "genmove_white"}}},
};

TEST(Game, SeatsAndRefereeShareEnginesAndHearEveryMoveOnce) {
    for (const SeatCase& c : seatCases) {
        SCOPED_TRACE(c.settings);
        TempDir dir;
        const char* names[] = {"one", "two", "three"};
        std::string text = std::string("boardsize 9\n") + c.settings;
        for (int n = 0; n < 3; ++n)
            text += "computer" + std::to_string(n + 1) + " " + scriptedEngine(dir, names[n], engineMoves) + "\n";
        Options opt = settings(text);
        CaptureStdout();
        {
            Game game(opt);
            playTwoMoves(game, opt);
            EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::BLACK);
            EXPECT_EQ(game.getBoard().getVertex(at("E5")), Board::WHITE);
            EXPECT_EQ(game.getLast(), at("E5"));
        }
        GetCapturedStdout();
        for (size_t n = 0; n < 3; ++n) {
            std::vector<std::string> told = n < c.told.size() ? c.told[n] : std::vector<std::string>{};
            if (!told.empty()) told.push_back("quit");
            EXPECT_EQ(moves(dir, names[n]), told) << names[n];
        }
    }
}

TEST(Game, PassesReachNoEngine) {
    TempDir dir;
    Options opt = settings("boardsize 9\ncontroller 1\nblack 2\nwhite 0\ncomputer1 " + scriptedEngine(dir, "one") +
                           "\ncomputer2 " + scriptedEngine(dir, "two") + "\n");
    CaptureStdout();
    {
        Game game(opt);
        EXPECT_TRUE(game.computerFinished());  // nothing out, again and again
        EXPECT_TRUE(game.computerFinished());
        EXPECT_TRUE(game.whiteM(at("C3")));
        game.blackC();  // the engine answers PASS
        game.awaitComputer();
        EXPECT_FALSE(game.getLast().isValid());
        EXPECT_TRUE(game.computerFinished());
        EXPECT_TRUE(game.whiteM(at("D4")));
        game.whiteP();
        EXPECT_FALSE(game.getLast().isValid());
        EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::WHITE);
    }
    GetCapturedStdout();
    EXPECT_EQ(moves(dir, "one"), (std::vector<std::string>{"boardsize 9", "is_legal white C3", "white C3",
                                                           "is_legal white D4", "white D4", "quit"}));
    EXPECT_EQ(moves(dir, "two"), (std::vector<std::string>{"boardsize 9", "white C3", "genmove_black",
                                                           "white D4", "quit"}));
}

// A move off the board (an engine on another board size) or an answer that
// is no move is kept from the board and from the other engines.
TEST(Game, MoveThatIsNoPointOfTheBoardCountsAsAPass) {
    for (const char* answer : {"T19", "resign"}) {
        TempDir dir;
        std::string script = std::string("genmove_black =%n ") + answer + "\\n\\n\n";
        Options opt = settings("boardsize 9\ncontroller 1\nblack 2\ncomputer1 " + scriptedEngine(dir, "one") +
                               "\ncomputer2 " + scriptedEngine(dir, "two", script) + "\n");
        CaptureStdout();
        CaptureStderr();
        {
            Game game(opt);
            game.blackC();
            game.awaitComputer();
            EXPECT_FALSE(game.getLast().isValid());
        }
        std::string warning = GetCapturedStderr();
        GetCapturedStdout();
        EXPECT_NE(warning.find("taken as a pass"), std::string::npos) << warning;
        EXPECT_EQ(moves(dir, "one"), (std::vector<std::string>{"boardsize 9", "quit"})) << answer;
    }
}

struct ConditionCase {
    const char* settings;
    const char* condition;
};

// computer1 is an engine that exists; no case may get as far as starting it.
const ConditionCase conditionCases[] = {
    {"boardsize 4\ncontroller 1\n", "(opt.getBoardsize() >= 5) && (opt.getBoardsize() <= 25)"},
    {"boardsize 26\ncontroller 1\n", "(opt.getBoardsize() >= 5) && (opt.getBoardsize() <= 25)"},
    {"controller 0\n", "opt.getController() > 0"},
    {"controller 2\n", "opt.getComputer(opt.getController()) != \"\""},
    {"controller 1\nblack 3\n", "(opt.getBlackplayer() == 0) || (opt.getComputer(opt.getBlackplayer()) != \"\")"},
    {"controller 1\nwhite -1\n", "(opt.getWhiteplayer() == 0) || (opt.getComputer(opt.getWhiteplayer()) != \"\")"},
};

TEST(GameDeathTest, SettingsThatBreakAConditionStopBeforeAnyEngineStarts) {
    TempDir dir;
    std::string engine = scriptedEngine(dir, "one");
    for (const ConditionCase& c : conditionCases) {
        Options opt = settings(std::string(c.settings) + "computer1 " + engine + "\n");
        EXPECT_DEATH(Game game(opt), "check failed: \"" + literally(c.condition) + "\", file game\\.cpp");
        EXPECT_EQ(readFile(dir.path + "/one.log"), "") << c.settings;
    }
    Options tooLarge = settings("boardsize 22\ncontroller 1\ncomputer1 " + engine + "\n");
    EXPECT_DEATH(Game game(tooLarge), "\"sz <= MAXBOARDSIZE\"");
}

TEST(GameDeathTest, EnginesStartInTheOrderControllerBlackWhite) {
    TempDir dir;
    std::string ok = scriptedEngine(dir, "ok");
    struct Case {
        const char* settings;
        const char* named;  // the first engine that cannot start
    } cases[] = {
        {"controller 1\nblack 2\nwhite 3\ncomputer1 /missing/one\ncomputer2 /missing/two\ncomputer3 /missing/three\n",
         "one"},
        {"controller 2\nblack 1\nwhite 3\ncomputer1 /missing/one\ncomputer2 /missing/two\ncomputer3 /missing/three\n",
         "two"},
        {"controller 1\nblack 3\nwhite 2\ncomputer2 /missing/two\ncomputer3 /missing/three\ncomputer1 ", "three"},
    };
    for (const Case& c : cases) {
        Options opt = settings(std::string(c.settings) + ok + "\n");
        EXPECT_EXIT(Game game(opt), testing::ExitedWithCode(1),
                    std::string("cannot start the engine \"/missing/") + c.named + "\"");
    }
}

TEST(GameDeathTest, EngineMovePreconditions) {
    TempDir dir;
    Options opt = settings("controller 1\nblack 1\ncomputer1 " + scriptedEngine(dir, "one") + "\n");
    EXPECT_DEATH(
        {
            Game game(opt);
            game.whiteC();
        },
        "\"programW != NULL\"");
    EXPECT_DEATH(
        {
            Game game(opt);
            game.blackC();
            game.blackC();
        },
        "\"lastCommand == -1\"");
    Options humans = settings("controller 1\ncomputer1 " + scriptedEngine(dir, "one") + "\n");
    EXPECT_DEATH(
        {
            Game game(humans);
            game.blackC();
        },
        "\"programB != NULL\"");
}

TEST(GameDeathTest, EngineThatEndsWhileThinkingIsNoticed) {
    TempDir dir;
    Options opt = settings("controller 1\nblack 2\ncomputer1 " + scriptedEngine(dir, "one") + "\ncomputer2 " +
                           scriptedEngine(dir, "two", "genmove_black \\d\\x\n") + "\n");
    EXPECT_EXIT(
        {
            Game game(opt);
            game.blackC();
            game.awaitComputer();
        },
        testing::ExitedWithCode(1), "vorel: the engine \".*/two\" has ended");
}

// An engine that refuses a command stops the game with its own words: the
// engines and the board would otherwise fall out of step, and a refused
// move would hang the game.
TEST(GameDeathTest, RefusedCommandsStopTheGame) {
    struct Case {
        const char* seats;
        const char* one;  // the referee's script
        const char* two;
        void (*play)(Game&);
        const char* message;
    } cases[] = {
        // Leela Zero knows only 19 x 19.
        {"black 0\nwhite 0\n", "boardsize ?%n unacceptable size\\n\\n\n", "", [](Game& g) { g.blackM(at("D4")); },
         "the engine \".*/one\" answered \"\\? unacceptable size\" to \"0 boardsize 9\""},
        {"black 0\nwhite 0\n", "color ?%n unknown command\\n\\n\n", "", [](Game& g) { g.blackM(at("D4")); },
         "the engine \".*/one\" answered \"\\? unknown command\" to \"3 color D4\""},
        {"black 0\nwhite 2\n", "", "black ?%n illegal move\\n\\n\n",
         [](Game& g) {
             g.blackM(at("D4"));
             g.whiteC();
             g.awaitComputer();
         },
         "the engine \".*/two\" answered \"\\? illegal move\" to \"1 black D4\""},
        {"black 2\nwhite 0\n", "", "genmove_black ?%n unknown command\\n\\n\n",
         [](Game& g) {
             g.blackC();
             g.awaitComputer();
         },
         "the engine \".*/two\" answered \"\\? unknown command\" to \"1 genmove_black\"; it may speak only GTP version 2"},
        {"black 2\nwhite 0\n", "", "loadsgf ?%n cannot open file\\n\\n\n", [](Game& g) { g.loadSGF("game.sgf"); },
         "the engine \".*/two\" answered \"\\? cannot open file\" to \"1 loadsgf game.sgf\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Options opt = settings(std::string("boardsize 9\ncontroller 1\n") + c.seats + "computer1 " +
                               scriptedEngine(dir, "one", c.one) + "\ncomputer2 " + scriptedEngine(dir, "two", c.two) + "\n");
        EXPECT_EXIT(
            {
                Game game(opt);
                c.play(game);
            },
            testing::ExitedWithCode(1), c.message)
            << c.message;
    }
}

// GTP vertices are case-insensitive: a move in lower case is the engine's
// move, told to the others and put on the board.
TEST(Game, MoveInLowerCaseIsPlayed) {
    TempDir dir;
    Options opt = settings("boardsize 9\ncontroller 1\nblack 2\ncomputer1 " + scriptedEngine(dir, "one") +
                           "\ncomputer2 " + scriptedEngine(dir, "two", "genmove_black =%n d4\\n\\n\n") + "\n");
    CaptureStdout();
    {
        Game game(opt);
        game.blackC();
        game.awaitComputer();
        EXPECT_EQ(game.getLast(), at("D4"));
        EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::BLACK);
    }
    GetCapturedStdout();
    EXPECT_EQ(moves(dir, "one"), (std::vector<std::string>{"boardsize 9", "black D4", "quit"}));
}

// A referee that contradicts itself would make the walk recurse until the
// stack overflows: D4 black, D3 black, D2 and C3 empty, then D4 white.
TEST(GameDeathTest, RefereeThatGivesAPointTwoColoursInOneWalkStops) {
    TempDir dir;
    Options opt = settings("boardsize 9\ncontroller 1\ncomputer1 " +
                           scriptedEngine(dir, "fickle",
                                          "color =%n black\\n\\n\ncolor =%n black\\n\\n\n"
                                          "color =%n empty\\n\\n\ncolor =%n empty\\n\\n\n"
                                          "color =%n white\\n\\n\n") +
                           "\n");
    EXPECT_EXIT(Game(opt).blackM(at("D4")), testing::ExitedWithCode(1),
                "vorel: the engine \".*/fickle\" gave D4 two colours while the board was read");
}

// ---- with GNU Go itself; callers capture the trace ----

struct Move {
    bool black;
    Vertex v;
};

// Replays the moves into a GNU Go of its own: each must be legal there, and
// the board model must then hold GNU Go's position on every point.
void expectGnuGoPosition(const Board& board, const std::vector<Move>& played) {
    GTP referee(GNUGO_FAST);
    referee.boardsize(board.getSize());
    for (const Move& m : played) {
        if (!m.v.isValid()) continue;
        EXPECT_TRUE(m.black ? referee.cmd_blackLegal(m.v) : referee.cmd_whiteLegal(m.v)) << toString(m.v);
        if (m.black) referee.moveBlack(m.v);
        else referee.moveWhite(m.v);
    }
    for (unsigned char r = 0; r < board.getSize(); ++r)
        for (unsigned char c = 0; c < board.getSize(); ++c)
            EXPECT_EQ(int(board.getVertex(Vertex(r, c))), int(referee.cmd_getVertex(Vertex(r, c))))
                << toString(Vertex(r, c));
    referee.quit();
}

// The trace lines written between two marks.
const char* const MARK = "--- mark ---";
std::vector<std::string> marked(const std::string& trace) {
    std::vector<std::string> all = lines(trace);
    auto from = std::find(all.begin(), all.end(), MARK);
    auto to = from == all.end() ? from : std::find(from + 1, all.end(), MARK);
    return to == all.end() ? std::vector<std::string>{} : std::vector<std::string>(from + 1, to);
}

void mark() { std::cout << MARK << std::endl; }

Options humansAgainstEachOther() { return settings("boardsize 9\ncontroller 1\ncomputer1 " + GNUGO_FAST + "\n"); }

TEST(GameWithGnuGo, RefereeJudgesHumanMoves) {
    CaptureStdout();
    {
        Game game(humansAgainstEachOther());
        EXPECT_TRUE(game.blackM(at("D4")));
        mark();
        EXPECT_FALSE(game.whiteM(at("D4")));  // occupied
        mark();
        EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::BLACK);
        EXPECT_EQ(game.getLast(), at("D4"));
    }
    std::vector<std::string> trace = marked(GetCapturedStdout());
    // Nothing but the question was sent.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(withoutNumber(trace[0].substr(1)), "is_legal white D4") << trace[0];
    EXPECT_EQ(trace[1], "i0");
}

TEST(GameWithGnuGo, CaptureLeavesTheBoardAndTheWalkStaysNearTheChange) {
    CaptureStdout();
    {
        Game game(humansAgainstEachOther());
        std::vector<Move> played = {{true, at("B1")}, {false, at("A1")}, {true, at("B2")}, {false, at("A2")}};
        for (const Move& m : played) EXPECT_TRUE(m.black ? game.blackM(m.v) : game.whiteM(m.v));
        mark();
        EXPECT_TRUE(game.blackM(at("A3")));  // takes the white stones A1 and A2
        mark();
        played.push_back({true, at("A3")});
        EXPECT_EQ(game.getBoard().getVertex(at("A1")), Board::EMPTY);
        EXPECT_EQ(game.getBoard().getVertex(at("A2")), Board::EMPTY);
        EXPECT_EQ(game.getBoard().getVertex(at("A3")), Board::BLACK);
        expectGnuGoPosition(game.getBoard(), played);
    }
    // The changed points A3, A2, A1 and their neighbours, nothing further.
    std::set<std::string> allowed = {"A3", "A2", "A1", "A4", "B3", "B2", "B1"};
    std::set<std::string> asked;
    for (const std::string& line : marked(GetCapturedStdout())) {
        std::string command = withoutNumber(line.substr(1));
        if (line[0] == 'o' && command.rfind("color ", 0) == 0) asked.insert(command.substr(6));
    }
    for (const std::string& point : asked) EXPECT_TRUE(allowed.count(point)) << "asked " << point;
    for (const char* point : {"A3", "A2", "A1"}) EXPECT_TRUE(asked.count(point)) << "not asked " << point;
}

// Engine against engine, every move told to every other engine.
class GnuGoSeats : public testing::TestWithParam<const char*> {};

TEST_P(GnuGoSeats, EngineAgainstEngineForThirtySixMoves) {
    Options opt = settings(std::string("boardsize 9\n") + GetParam() + "computer1 " + GNUGO_FAST + "\ncomputer2 " +
                           GNUGO_FAST + "\ncomputer3 " + GNUGO_FAST + "\n");
    CaptureStdout();
    {
        Game game(opt);
        std::vector<Move> played;
        for (int n = 0; n < 36; ++n) {
            bool black = n % 2 == 0;
            if (black) game.blackC();
            else game.whiteC();
            game.awaitComputer();
            played.push_back({black, game.getLast()});
        }
        expectGnuGoPosition(game.getBoard(), played);
    }
    GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(GameWithGnuGo, GnuGoSeats,
                         testing::Values("controller 1\nblack 2\nwhite 3\n", "controller 1\nblack 1\nwhite 2\n",
                                         "controller 1\nblack 2\nwhite 2\n"));

TEST(GameWithGnuGo, NewGameAfterAnEngineMove) {
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 1\ncomputer1 " + GNUGO_FAST + "\n"));
        EXPECT_TRUE(game.blackM(at("E5")));
        game.whiteC();
        game.awaitComputer();
        Vertex white = game.getLast();
        ASSERT_TRUE(white.isValid());
        EXPECT_EQ(game.getBoard().getVertex(white), Board::WHITE);
        game.newGame();
        EXPECT_EQ(game.getBoard().getVertex(at("E5")), Board::EMPTY);
        EXPECT_EQ(game.getBoard().getVertex(white), Board::EMPTY);
        EXPECT_TRUE(game.blackM(white));  // the referee starts afresh too
    }
    GetCapturedStdout();
}

TEST(GameWithGnuGo, LoadSGFReadsThePositionBack) {
    TempDir dir;
    std::string record = dir.path + "/game.sgf";
    writeFile(record, "(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[ce])\n");
    // Both seats human: read from the referee, which gets the record.
    const char* seats[] = {"black 0\nwhite 0\n", "black 2\nwhite 0\n", "black 0\nwhite 2\n"};
    for (const char* seat : seats) {
        SCOPED_TRACE(seat);
        CaptureStdout();
        {
            Game game(settings(std::string("boardsize 9\ncontroller 1\n") + seat + "computer1 " + GNUGO_FAST +
                               "\ncomputer2 " + GNUGO_FAST + "\n"));
            CaptureStderr();
            game.loadSGF(record + "\n");  // refused: nothing sent, nothing read
            EXPECT_NE(GetCapturedStderr().find("control character"), std::string::npos);
            EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::EMPTY);
            game.loadSGF(record);
            EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::BLACK);
            EXPECT_EQ(game.getBoard().getVertex(at("G3")), Board::WHITE);
            EXPECT_EQ(game.getBoard().getVertex(at("C5")), Board::BLACK);
            EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::EMPTY);
            if (seat == seats[0]) {
                EXPECT_FALSE(game.blackM(at("C7")));  // the referee knows the position
            }
        }
        GetCapturedStdout();
    }
}

}  // namespace
