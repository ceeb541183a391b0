#include "game/game.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "enginetesting.h"
#include "game/settingsmistakes.h"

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

// Every command an engine got but the colour questions and those about the
// engine itself (its name and version, asked at the first new game), without
// numbers.
std::vector<std::string> moves(const TempDir& dir, const std::string& name) {
    std::vector<std::string> result;
    for (const std::string& line : received(dir, name)) {
        std::string command = withoutNumber(line);
        if (command.rfind("color ", 0) != 0 && command != "name" && command != "version") result.push_back(command);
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

// The event loop sleeps on the thinking engine's answer pipe; an answer that
// a question to the same engine has already read off that pipe must be
// noticed without it, or the loop would sleep past it.
TEST(Game, TheMoveOutIsWaitedForOnItsEnginesAnswerPipe) {
    TempDir dir;
    Options opt = settings("boardsize 9\ncontroller 1\nblack 1\nwhite 0\ncomputer1 " + scriptedEngine(dir, "one") + "\n");
    CaptureStdout();
    {
        Game game(opt);
        EXPECT_EQ(game.computerDescriptor(), -1);
        game.blackC();
        pollfd answer{game.computerDescriptor(), POLLIN, 0};
        EXPECT_EQ(poll(&answer, 1, 10000), 1);  // the engine answers at once
        EXPECT_FALSE(game.computerAnswered());  // in the pipe, not read yet
        EXPECT_TRUE(game.whiteM(at("C3")));     // reads the move's answer on the way
        EXPECT_TRUE(game.computerAnswered());
        EXPECT_TRUE(game.computerFinished());
        EXPECT_EQ(game.computerDescriptor(), -1);
        EXPECT_FALSE(game.computerAnswered());
    }
    GetCapturedStdout();
}

// A move off the board (an engine on another board size) or an answer that
// is no move is kept from the board and from the other engines.
TEST(Game, MoveThatIsNoPointOfTheBoardCountsAsAPass) {
    for (const char* answer : {"T19", "junk"}) {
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

// Plays "pass", "gen" (the engine's move) or a vertex for the side to move,
// black first, with a human seat for every side that is not an engine's.
void play(Game& game, const std::vector<std::string>& steps, std::vector<bool>* over = nullptr) {
    for (size_t n = 0; n < steps.size(); ++n) {
        const bool black = game.getMoves().size() % 2 == 0;
        if (steps[n] == "pass") {
            if (black) game.blackP();
            else game.whiteP();
        } else if (steps[n] == "gen") {
            if (black) game.blackC();
            else game.whiteC();
            game.awaitComputer();
        } else {
            EXPECT_TRUE(black ? game.blackM(at(steps[n].c_str())) : game.whiteM(at(steps[n].c_str()))) << steps[n];
        }
        if (over) over->push_back(game.isOver());
    }
}

void awaitCount(Game& game) {
    while (!game.countFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

size_t countOf(const std::vector<std::string>& commands, const std::string& command) {
    return std::count(commands.begin(), commands.end(), command);
}

struct EndCase {
    const char* seats;
    std::vector<std::string> steps;
    std::vector<bool> over;  // after each step
};

// "gen" is an engine that always passes.
const EndCase endCases[] = {
    {"black 0\nwhite 0\n", {"pass", "pass"}, {false, true}},
    {"black 0\nwhite 0\n", {"D4", "pass", "E5", "pass", "pass"}, {false, false, false, false, true}},
    {"black 2\nwhite 0\n", {"gen", "E5", "gen", "pass"}, {false, false, false, true}},
    {"black 0\nwhite 2\n", {"pass", "gen"}, {false, true}},
    {"black 2\nwhite 2\n", {"gen", "gen"}, {false, true}},
};

TEST(Game, TwoPassesInARowEndTheGameAndTheRefereeIsAskedToCountOnce) {
    for (const EndCase& c : endCases) {
        SCOPED_TRACE(c.seats);
        TempDir dir;
        Options opt = settings(std::string("boardsize 9\ncontroller 1\n") + c.seats + "computer1 " +
                               scriptedEngine(dir, "one", "final_score =%n W+7.5\\n\\n\n") + "\ncomputer2 " +
                               scriptedEngine(dir, "two") + "\n");
        CaptureStdout();
        CaptureStderr();
        {
            Game game(opt);
            std::vector<bool> over;
            play(game, c.steps, &over);
            EXPECT_EQ(over, c.over);
            awaitCount(game);
            EXPECT_EQ(game.getResult(), "W+7.5");
            EXPECT_EQ(game.getMoves().size(), c.steps.size());
        }
        GetCapturedStdout();
        GetCapturedStderr();  // the scripted referee knows no status lists
        std::vector<std::string> got = moves(dir, "one");
        EXPECT_EQ(countOf(got, "final_score"), 1u);
        EXPECT_EQ(countOf(got, "final_status_list dead"), 1u);
        EXPECT_EQ(countOf(moves(dir, "two"), "final_score"), 0u);
    }
}

struct CountCase {
    const char* score;
    const char* dead;
    const char* blackTerritory;
    const char* whiteTerritory;
    const char* result;     // "" unknown
    const char* ownership;  // row 9 to row 1, "b" or "w" the owner; "" none shown
    const char* complaint;  // on standard error; "" none
};

// The position: black D4 and C8, white E5, both sides pass; C8 and E5 dead.
const char* const owners =
    ".........\n"
    "..w......\n"
    ".........\n"
    ".........\n"
    "....b....\n"
    ".........\n"
    ".........\n"
    ".........\n"
    "bb......w\n";

const CountCase countCases[] = {
    {"=%n B+3.5", "=%n E5\\nC8", "=%n A1 B1", "=%n J1", "B+3.5", owners, ""},
    {"=%n 0", "=%n E5 C8", "=%n A1\\nB1", "=%n J1", "0", owners, ""},
    {"=%n W+R", "=%n", "=%n", "=%n", "W+R", ".........\n.........\n.........\n.........\n.........\n"
                                          ".........\n.........\n.........\n.........\n", ""},
    {"?%n cannot score", "=%n E5 C8", "=%n A1 B1", "=%n J1", "", owners,
     "answered \"? cannot score\" to \"22 final_score\"; the result is unknown"},
    {"=%n B+3.5 points", "=%n E5 C8", "=%n A1 B1", "=%n J1", "", owners, "the result is unknown"},
    // A dead black stone's point is white's.
    {"=%n B+3.5", "=%n E5 D4", "=%n A1 B1", "=%n J1", "B+3.5",
     ".........\n.........\n.........\n.........\n....b....\n...w.....\n.........\n.........\nbb......w\n", ""},
    {"=%n B+3.5", "=%n E5 C3", "=%n A1 B1", "=%n J1", "B+3.5", "",
     "answered \"E5 C3\" to \"23 final_status_list dead\"; no ownership is shown"},  // C3 is empty
    {"=%n B+3.5", "=%n E5", "=%n A1 Z1", "=%n J1", "B+3.5", "", "no ownership is shown"},
    {"=%n B+3.5", "=%n E5", "=%n A1 K1", "=%n J1", "B+3.5", "", "no ownership is shown"},  // off the board
    {"=%n B+3.5", "=%n E5", "=%n A1", "?%n unknown command", "B+3.5", "",
     "answered \"? unknown command\" to \"25 final_status_list white_territory\"; no ownership is shown"},
};

std::string picture(const Board& board) {
    std::string text;
    for (int r = board.getSize() - 1; r >= 0; --r) {
        for (int c = 0; c < board.getSize(); ++c)
            text += ".bw"[board.getVertex(Vertex(static_cast<unsigned char>(r), static_cast<unsigned char>(c)))];
        text += '\n';
    }
    return text;
}

TEST(Game, RefereesCountGivesTheResultAndWhoOwnsEachPoint) {
    for (const CountCase& c : countCases) {
        SCOPED_TRACE(std::string(c.score) + " / " + c.dead + " / " + c.blackTerritory + " / " + c.whiteTerritory);
        TempDir dir;
        std::string script = std::string("final_score ") + c.score + "\\n\\n\nfinal_status_list " + c.dead +
                             "\\n\\n\nfinal_status_list " + c.blackTerritory + "\\n\\n\nfinal_status_list " +
                             c.whiteTerritory + "\\n\\n\n";
        Options opt = settings("boardsize 9\ncontroller 1\ncomputer1 " + scriptedEngine(dir, "one", script) + "\n");
        std::string before, result, ownership;
        CaptureStdout();
        CaptureStderr();
        {
            Game game(opt);
            play(game, {"D4", "E5", "C8", "pass", "pass"});
            before = game.getResult() + (game.getOwnership() ? "owners" : "");
            awaitCount(game);
            result = game.getResult();
            ownership = game.getOwnership() ? picture(*game.getOwnership()) : "";
            EXPECT_EQ(game.getBoard().getVertex(at("E5")), Board::WHITE);  // the count changes no stone
        }
        GetCapturedStdout();
        EXPECT_EQ(before, "");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ownership, c.ownership);
        std::string complaint = GetCapturedStderr();
        if (*c.complaint == '\0') EXPECT_EQ(complaint, "");
        else EXPECT_NE(complaint.find(c.complaint), std::string::npos) << complaint;
    }
}

TEST(Game, ResignationEndsTheGameWithoutACount) {
    for (bool blackResigns : {true, false}) {
        TempDir dir;
        std::string seats = blackResigns ? "black 2\nwhite 0\n" : "black 0\nwhite 2\n";
        Options opt = settings("boardsize 9\ncontroller 1\n" + seats + "computer1 " + scriptedEngine(dir, "one") +
                               "\ncomputer2 " +
                               scriptedEngine(dir, "two", "genmove_black =%n resign\\n\\n\ngenmove_white =%n resign\\n\\n\n") +
                               "\n");
        CaptureStdout();
        CaptureStderr();
        {
            Game game(opt);
            play(game, blackResigns ? std::vector<std::string>{"gen"} : std::vector<std::string>{"D4", "gen"});
            EXPECT_TRUE(game.isOver());
            EXPECT_TRUE(game.countFinished());
            EXPECT_EQ(game.getResult(), blackResigns ? "W+R" : "B+R");
            EXPECT_EQ(game.getMoves().size(), blackResigns ? 0u : 1u);  // a resignation is no move
            EXPECT_EQ(game.getLast(), blackResigns ? Vertex() : at("D4"));
            EXPECT_EQ(game.turns(), blackResigns ? 1u : 2u);
            EXPECT_EQ(game.blackToPlayAfter(game.turns() - 1), blackResigns);  // the resigner
            game.takeBack(1);
            EXPECT_FALSE(game.isOver());
            EXPECT_EQ(game.getResult(), "");
        }
        GetCapturedStdout();
        EXPECT_EQ(GetCapturedStderr(), "");  // no "taken as a pass"
        EXPECT_EQ(countOf(moves(dir, "one"), "final_score"), 0u);
    }
}

// An engine that does not know "undo" (this one refuses it) is brought back
// by starting afresh and replaying the moves left; one that already holds
// the position is sent nothing.
TEST(Game, TakeBackStartsEveryEngineAfreshAndReplaysTheMovesLeft) {
    TempDir dir;
    const std::string refusesUndo = "undo ?%n cannot undo\\n\\n\n";
    Options opt = settings("boardsize 9\ncontroller 1\nblack 2\nwhite 0\ncomputer1 " +
                           scriptedEngine(dir, "one", refusesUndo) + "\ncomputer2 " +
                           scriptedEngine(dir, "two", refusesUndo + "genmove_black =%n D4\\n\\n\n"
                                                                    "genmove_black =%n F6\\n\\n\n") +
                           "\n");
    CaptureStdout();
    {
        Game game(opt);
        play(game, {"gen", "pass", "gen", "E5"});
        EXPECT_EQ(game.turns(), 4u);
        EXPECT_TRUE(game.blackToPlayAfter(2));
        EXPECT_FALSE(game.blackToPlayAfter(3));
        game.takeBack(2);  // E5, then the engine's F6
        EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::BLACK);
        EXPECT_EQ(game.getBoard().getVertex(at("F6")), Board::EMPTY);
        EXPECT_EQ(game.getBoard().getVertex(at("E5")), Board::EMPTY);
        EXPECT_EQ(game.getLast(), Vertex());  // white's pass is last now
        ASSERT_EQ(game.getMoves().size(), 2u);
        game.takeBack(1);
        EXPECT_EQ(game.getLast(), at("D4"));
        game.takeBack(1);
        EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::EMPTY);
        EXPECT_EQ(game.turns(), 0u);
    }
    GetCapturedStdout();
    // The first take back finds what the engine holds unknown (no new game
    // began it), the second none to send, the third asks about undo.
    const std::vector<std::string> replay = {"boardsize 9", "komi 6.5", "black D4", "known_command undo",
                                             "boardsize 9", "komi 6.5"};
    for (const char* name : {"one", "two"}) {
        std::vector<std::string> got = moves(dir, name);
        EXPECT_EQ(countOf(got, "undo"), 0u) << name;
        auto first = std::find(got.begin(), got.end(), "white E5");
        ASSERT_NE(first, got.end()) << name;
        EXPECT_EQ(std::vector<std::string>(first + 1, got.end() - 1), replay) << name;
    }
}

// An engine that knows undo takes the fewer commands to a position: undo
// for a step back, the game afresh where that is shorter, only the moves
// it lacks for a step forward; and a board read before is not asked again.
TEST(Game, EachEngineTakesTheFewerCommandsToAPosition) {
    TempDir dir;
    Options opt = settings("boardsize 9\ncontroller 1\nblack 0\nwhite 0\ncomputer1 " +
                           scriptedEngine(dir, "one", "known_command =%n true\\n\\n\n") + "\n");
    CaptureStdout();
    {
        Game game(opt);
        game.newGame();
        play(game, {"A1", "B1", "C1", "D1", "E1", "F1"});
        const std::vector<Move> line = game.getMoves();
        const size_t before = moves(dir, "one").size();
        game.takeBack(1);
        game.takeBack(4);
        game.goTo(std::vector<Move>(line.begin(), line.begin() + 5));
        EXPECT_EQ(game.getBoard().getVertex(at("E1")), Board::BLACK);
        EXPECT_EQ(game.getBoard().getVertex(at("F1")), Board::EMPTY);
        game.running().front()->cmd_getVertex(at("A1"));  // answered once all before it is read
        const std::vector<std::string> all = moves(dir, "one");
        ASSERT_GE(all.size(), before);
        EXPECT_EQ(std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end()), (std::vector<std::string>{"known_command undo", "undo", "boardsize 9", "komi 6.5", "black A1",
                                                  "white B1", "black C1", "white D1", "black E1"}));
    }
    GetCapturedStdout();
}

struct ConditionCase {
    const char* settings;
    const char* condition;
    const char* explanation;  // the line before the stop, naming what to fix
};

const char* const kSizeCondition = "(opt.getBoardsize() >= MINBOARDSIZE) && (opt.getBoardsize() <= MAXBOARDSIZE)";
// computer1 is an engine that exists; no case may get as far as starting it.
const ConditionCase conditionCases[] = {
    {"boardsize 4\ncontroller 1\n", kSizeCondition, "the board size 4 is outside 5 to 21 (boardsize)"},
    {"boardsize 22\ncontroller 1\n", kSizeCondition, "the board size 22 is outside 5 to 21 (boardsize)"},
    {"boardsize 26\ncontroller 1\n", kSizeCondition, "the board size 26 is outside 5 to 21 (boardsize)"},
    {"controller 0\n", "opt.getController() > 0", "controller 0 names no engine: set it to 1, 2 or 3 (controller)"},
    {"controller 2\n", "opt.getComputer(opt.getController()) != \"\"",
     "controller 2 names the engine computer2, which is empty (controller; computer2)"},
    {"controller 7\n", "opt.getComputer(opt.getController()) != \"\"",
     "controller 7 names no engine: set it to 1, 2 or 3 (controller)"},
    {"controller 1\nblack 3\n", "(opt.getBlackplayer() == 0) || (opt.getComputer(opt.getBlackplayer()) != \"\")",
     "black 3 names the engine computer3, which is empty (black; computer3)"},
    {"controller 1\nwhite -1\n", "(opt.getWhiteplayer() == 0) || (opt.getComputer(opt.getWhiteplayer()) != \"\")",
     "white -1 names no engine: set it to 0 for a human or 1 to 3 (white)"},
    {"controller 1\nblack 1\nwhite 2\n",
     "(opt.getWhiteplayer() == 0) || (opt.getComputer(opt.getWhiteplayer()) != \"\")",
     "white 2 names the engine computer2, which is empty (white; computer2)"},
};

TEST(GameDeathTest, SettingsThatBreakAConditionStopBeforeAnyEngineStarts) {
    TempDir dir;
    std::string engine = scriptedEngine(dir, "one");
    for (const ConditionCase& c : conditionCases) {
        Options opt = settings(std::string(c.settings) + "computer1 " + engine + "\n");
        EXPECT_DEATH(Game game(opt), literally(std::string("vorel: ") + c.explanation + "\nvorel: check failed: \"" +
                                               c.condition + "\", file game.cpp"));
        EXPECT_EQ(readFile(dir.path + "/one.log"), "") << c.settings;
    }
}

TEST(Game, SettingsAGameStartsWithNeedNoExplanation) {
    for (const char* text : {"boardsize 5\ncontroller 1\ncomputer1 e\n",
                             "boardsize 21\ncontroller 3\nblack 3\nwhite 0\ncomputer3 e\n",
                             "controller 1\nblack 2\nwhite 1\ncomputer1 e\ncomputer2 f\n"}) {
        EXPECT_EQ(boardsizeMistake(settings(text)), "") << text;
        EXPECT_EQ(playerMistake(settings(text)), "") << text;
    }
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
         "the engine \".*/one\" answered \"\\? unknown command\" to \"3 color D4\"; it cannot referee: choose another "
         "Referee"},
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
        // The position is read back from the referee: the seat engine's refusal
        // shows when it is next asked.
        {"black 2\nwhite 0\n", "", "loadsgf ?%n cannot open file\\n\\n\n",
         [](Game& g) {
             g.loadSGF("game.sgf", {});
             g.blackC();
             g.awaitComputer();
         },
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

// Replays the moves into a GNU Go of its own: each must be legal there, and
// the board model must then hold GNU Go's position on every point.
void expectGnuGoPosition(const Board& board, const std::vector<Move>& played) {
    GTP referee(GNUGO_FAST);
    referee.boardsize(board.getSize());
    for (const Move& m : played) {
        if (!m.vertex.isValid()) continue;
        EXPECT_TRUE(m.black ? referee.cmd_blackLegal(m.vertex) : referee.cmd_whiteLegal(m.vertex))
            << toString(m.vertex);
        if (m.black) referee.moveBlack(m.vertex);
        else referee.moveWhite(m.vertex);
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
        std::vector<Move> played = {{at("B1"), true}, {at("A1"), false}, {at("B2"), true}, {at("A2"), false}};
        for (const Move& m : played) EXPECT_TRUE(m.black ? game.blackM(m.vertex) : game.whiteM(m.vertex));
        mark();
        EXPECT_TRUE(game.blackM(at("A3")));  // takes the white stones A1 and A2
        mark();
        played.push_back({at("A3"), true});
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
            played.push_back({game.getLast(), black});
        }
        expectGnuGoPosition(game.getBoard(), played);
        ASSERT_EQ(game.getMoves().size(), played.size());
        for (size_t n = 0; n < played.size(); ++n) {
            EXPECT_EQ(game.getMoves()[n].vertex, played[n].vertex) << n;
            EXPECT_EQ(game.getMoves()[n].black, played[n].black) << n;
        }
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

TEST(GameWithGnuGo, LoadSGFReachesEveryEngineAndTheRefereeGivesThePosition) {
    TempDir dir;
    std::string record = dir.path + "/game.sgf";
    writeFile(record, "(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[ce])\n");
    const std::vector<Move> recorded = {{at("C7"), true}, {at("G3"), false}, {at("C5"), true}};
    // Whoever holds the seats, the referee learns the position: it judges
    // every later move.
    const struct {
        const char* seat;
        long engines;
    } cases[] = {{"black 0\nwhite 0\n", 1}, {"black 2\nwhite 0\n", 2}, {"black 0\nwhite 2\n", 2}, {"black 2\nwhite 3\n", 3}};
    for (const auto& [seat, engines] : cases) {
        SCOPED_TRACE(seat);
        CaptureStdout();
        {
            Game game(settings(std::string("boardsize 9\ncontroller 1\n") + seat + "computer1 " + GNUGO_FAST +
                               "\ncomputer2 " + GNUGO_FAST + "\ncomputer3 " + GNUGO_FAST + "\n"));
            CaptureStderr();
            game.loadSGF(record + "\n", recorded);  // refused: nothing sent, nothing read
            EXPECT_NE(GetCapturedStderr().find("control character"), std::string::npos);
            EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::EMPTY);
            EXPECT_TRUE(game.getMoves().empty());
            game.loadSGF(record, recorded);
            EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::BLACK);
            EXPECT_EQ(game.getBoard().getVertex(at("G3")), Board::WHITE);
            EXPECT_EQ(game.getBoard().getVertex(at("C5")), Board::BLACK);
            EXPECT_EQ(game.getBoard().getVertex(at("D4")), Board::EMPTY);
            EXPECT_EQ(game.getMoves().size(), 3u);
            EXPECT_EQ(game.getLast(), at("C5"));
            EXPECT_FALSE(game.whiteM(at("C7")));  // the referee knows the position
            EXPECT_TRUE(game.whiteM(at("D4")));
            EXPECT_EQ(game.getMoves().size(), 4u);
        }
        std::vector<std::string> trace = lines(GetCapturedStdout());
        const auto loads = std::count(trace.begin(), trace.end(), "o1 loadsgf " + record);
        EXPECT_EQ(loads, engines);  // once per engine
    }
}

// A game opened from a record with setup stones (a handicap) goes back to
// them, not to an empty board; New then starts on an empty one.
TEST(GameWithGnuGo, TakeBackInAnOpenedGameKeepsTheRecordsSetupStones) {
    TempDir dir;
    const std::string record = dir.path + "/handicap.sgf";
    writeFile(record, "(;GM[1]FF[4]SZ[9]HA[2]AB[cc][gg];W[ee];B[ce])\n");
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 0\ncomputer1 " + GNUGO_FAST + "\n"));
        game.loadSGF(record, {{at("E5"), false}, {at("C5"), true}}, false, "", {at("C7"), at("G3")});
        EXPECT_TRUE(game.whiteM(at("D4")));
        std::filesystem::remove(record);  // moved away: the take back needs it no more
        game.takeBack(3);
        EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::BLACK);  // setup stones stay
        EXPECT_EQ(game.getBoard().getVertex(at("G3")), Board::BLACK);
        EXPECT_EQ(game.getBoard().getVertex(at("E5")), Board::EMPTY);
        EXPECT_FALSE(game.blackToPlayAfter(0));  // white moves first after a handicap
        EXPECT_FALSE(game.whiteM(at("C7")));     // the referee holds them too
        game.newGame();
        EXPECT_EQ(game.getBoard().getVertex(at("C7")), Board::EMPTY);
        EXPECT_TRUE(game.blackM(at("C7")));
    }
    // The record is read once, when it is opened: the take back needs it no more.
    std::vector<std::string> trace = lines(GetCapturedStdout());
    const std::string loaded = " loadsgf " + record;
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [&](const std::string& l) { return l.find(loaded) != std::string::npos; }),
              1);
}

TEST(GameWithGnuGo, HistoryHoldsEveryMoveAndPassUntilNewGame) {
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 1\ncomputer1 " + GNUGO_FAST + "\n"));
        EXPECT_TRUE(game.blackM(at("E5")));
        EXPECT_FALSE(game.whiteM(at("E5")));  // refused: no move
        game.whiteC();
        game.awaitComputer();
        game.blackP();
        game.whiteP();
        ASSERT_EQ(game.getMoves().size(), 4u);
        const bool black[] = {true, false, true, false};
        for (size_t n = 0; n < 4; ++n) EXPECT_EQ(game.getMoves()[n].black, black[n]) << n;
        EXPECT_EQ(game.getMoves()[0].vertex, at("E5"));
        EXPECT_TRUE(game.getMoves()[1].vertex.isValid());
        EXPECT_FALSE(game.getMoves()[2].vertex.isValid());
        EXPECT_FALSE(game.getMoves()[3].vertex.isValid());
        game.newGame();
        EXPECT_TRUE(game.getMoves().empty());
    }
    GetCapturedStdout();
}

// Take back after a capture, after the end, and down to the empty board:
// after each, the referee's colour of every point (the board model is read
// back from it) is that of the moves left, replayed into a GNU Go of its own.
TEST(GameWithGnuGo, TakeBackRestoresCapturesAndResumesAnEndedGame) {
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 1\ncomputer1 " + GNUGO_FAST + "\n"));
        play(game, {"B1", "A1", "B2", "A2"});
        std::vector<Move> before = game.getMoves();
        play(game, {"A3", "pass", "pass"});  // A3 takes A1 and A2
        EXPECT_TRUE(game.isOver());
        awaitCount(game);
        EXPECT_NE(game.getResult(), "");
        game.takeBack(3);
        EXPECT_FALSE(game.isOver());
        EXPECT_EQ(game.getResult(), "");
        EXPECT_EQ(game.getOwnership(), nullptr);
        EXPECT_EQ(game.getBoard().getVertex(at("A1")), Board::WHITE);
        EXPECT_EQ(game.getBoard().getVertex(at("A2")), Board::WHITE);
        EXPECT_EQ(game.getLast(), at("A2"));
        expectGnuGoPosition(game.getBoard(), before);
        game.whiteC();  // the engine plays on from the earlier position
        game.awaitComputer();
        expectGnuGoPosition(game.getBoard(), game.getMoves());
        while (game.turns() > 0) {
            game.takeBack(1);
            expectGnuGoPosition(game.getBoard(), game.getMoves());
        }
        EXPECT_EQ(game.getLast(), Vertex());
        EXPECT_TRUE(game.blackM(at("A1")));  // the referee's board is empty again
    }
    GetCapturedStdout();
}

// A take back and jumps back and forth on 19 x 19, between three GNU Gos
// (a referee and two players, which know undo): every engine's colour of
// every point is the board's, and the board is the moves' position.
TEST(GameWithGnuGo, EveryEngineFollowsATakeBackAndJumpsOnTheBigBoard) {
    CaptureStdout();
    {
        Game game(settings("boardsize 19\ncontroller 1\nblack 2\nwhite 3\ncomputer1 " + GNUGO_FAST + "\ncomputer2 " +
                           GNUGO_FAST + "\ncomputer3 " + GNUGO_FAST + "\n"));
        game.newGame();
        play(game, std::vector<std::string>(30, "gen"));
        ASSERT_FALSE(game.isOver());
        const auto agree = [&](const char* when) {
            SCOPED_TRACE(when);
            for (GTP* engine : game.running())
                for (unsigned char r = 0; r < 19; ++r)
                    for (unsigned char c = 0; c < 19; ++c)
                        ASSERT_EQ(int(engine->cmd_getVertex(Vertex(r, c))), int(game.getBoard().getVertex(Vertex(r, c))))
                            << toString(Vertex(r, c));
            expectGnuGoPosition(game.getBoard(), game.getMoves());
        };
        const std::vector<Move> line = game.getMoves();
        game.takeBack(2);
        agree("a take back");
        game.goTo(std::vector<Move>(line.begin(), line.begin() + 10));
        agree("a jump back");
        game.goTo(line);
        agree("a jump forward");
        play(game, {"gen", "gen"});  // and play goes on from there
        agree("two moves more");
    }
    GetCapturedStdout();
}

// GNU Go's own count of the position: "B+8.0", G7 (black) and C3 (white) dead.
TEST(GameWithGnuGo, CountIsTheReferees) {
    std::string result, ownership;
    CaptureStdout();
    {
        Game game(humansAgainstEachOther());
        play(game, {"E5", "C3", "G7", "pass", "pass"});
        awaitCount(game);
        result = game.getResult();
        if (game.getOwnership()) ownership = picture(*game.getOwnership());
    }
    GetCapturedStdout();
    EXPECT_EQ(result, "B+8.0");
    EXPECT_EQ(ownership,
              "wwwwwwwww\n"
              "www.w..ww\n"
              "ww....w.w\n"  // G7: a dead black stone
              ".........\n"
              ".........\n"  // E5 lives: no one's territory
              "....bb...\n"
              "bbb.bb.bb\n"  // C3: a dead white stone
              "bbbbb.b.b\n"
              "bb.bbbbbb\n");
}

}  // namespace

namespace {

// The referee places the handicap and every other engine gets its points as
// handicap stones, at the start of each game and again when a take back
// starts the engines afresh; white moves first. Each engine hears the komi
// after the board size, 0.5 in a handicap game.
TEST(Game, HandicapStonesComeFromTheRefereeAndReachEveryEngine) {
    TempDir dir;
    const std::string placed = "fixed_handicap =%n C3 G7\\n\\n\n";
    Options opt = settings("boardsize 9\nhandicap 2\ncontroller 1\nblack 0\nwhite 2\ncomputer1 " +
                           scriptedEngine(dir, "one", placed + placed) + "\ncomputer2 " +
                           scriptedEngine(dir, "two", "set_free_handicap =%n\\n\\n\nset_free_handicap =%n\\n\\n\n") +
                           "\n");
    CaptureStdout();
    {
        Game game(opt);
        game.newGame();
        EXPECT_FALSE(game.blackToPlayAfter(0));
        EXPECT_EQ(game.getHandicapStones(), (std::vector<Vertex>{at("C3"), at("G7")}));
        EXPECT_EQ(game.getKomi(), "0.5");
        game.whiteC();
        game.awaitComputer();  // a pass
        EXPECT_TRUE(game.blackM(at("E5")));
        game.takeBack(1);
        EXPECT_EQ(game.getHandicapStones(), (std::vector<Vertex>{at("C3"), at("G7")}));
    }
    GetCapturedStdout();
    // Neither knows undo (the scripted engine does not answer known_command).
    const std::vector<std::string> one = {"boardsize 9",       "boardsize 9", "komi 0.5",           "fixed_handicap 2",
                                          "is_legal black E5", "black E5",    "known_command undo", "boardsize 9",
                                          "komi 0.5",          "fixed_handicap 2", "quit"};
    const std::vector<std::string> two = {"boardsize 9",    "boardsize 9", "komi 0.5",    "set_free_handicap C3 G7",
                                          "genmove_white",  "black E5",    "known_command undo", "boardsize 9",
                                          "komi 0.5",       "set_free_handicap C3 G7", "quit"};
    EXPECT_EQ(moves(dir, "one"), one);
    EXPECT_EQ(moves(dir, "two"), two);
}

TEST(GameDeathTest, AHandicapTheRefereeCannotPlaceStops) {
    const struct {
        const char* answer;
        const char* message;
    } cases[] = {
        {"?%n invalid handicap", "answered \"? invalid handicap\" to \"3 fixed_handicap 2\""},
        {"=%n C3 Z9", "answered \"C3 Z9\" to \"fixed_handicap 2\", which is not 2 points of the board"},
        {"=%n C3", "answered \"C3\" to \"fixed_handicap 2\", which is not 2 points of the board"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Options opt = settings("boardsize 9\nhandicap 2\ncontroller 1\ncomputer1 " +
                               scriptedEngine(dir, "one", std::string("fixed_handicap ") + c.answer + "\\n\\n\n") +
                               "\n");
        EXPECT_EXIT(
            {
                Game game(opt);
                game.newGame();
            },
            testing::ExitedWithCode(1), "vorel: the engine \".*/one\" " + literally(c.message));
    }
}

// "komi" is not among the commands an engine must know: one that refuses
// it plays by its own when the settings chose none, and the game goes on;
// a komi the settings chose is one the engine must take.
TEST(GameDeathTest, AnEngineThatRefusesKomiStopsOnlyAKomiChosen) {
    TempDir dir;
    const std::string refuses = scriptedEngine(dir, "one", "komi ?%n unknown command\\n\\n\n");
    CaptureStdout();
    {
        Game game(settings("boardsize 9\ncontroller 1\nblack 0\nwhite 1\ncomputer1 " + refuses + "\n"));
        game.newGame();
        EXPECT_TRUE(game.blackM(at("E5")));  // asked after the refusal came
        game.whiteC();
        game.awaitComputer();
        EXPECT_EQ(game.getKomi(), "6.5");
    }
    GetCapturedStdout();
    EXPECT_EXIT(
        {
            Game game(settings("boardsize 9\nkomi 7.5\ncontroller 1\ncomputer1 " + refuses + "\n"));
            game.newGame();
            game.blackM(at("E5"));
        },
        testing::ExitedWithCode(1), "vorel: the engine \".*/one\" answered \"\\? unknown command\" to \"[0-9]+ komi 7.5\"");
}

}  // namespace
