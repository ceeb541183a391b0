// The flow of a game without a window: scripted engines in every state a
// game can be in, and what a player's input does in each.

#include "game/gameflow.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "enginetesting.h"
#include "game/gamestatus.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The flow's time, moved by hand.
struct FakeClock : FlowClock {
    TimePoint t = std::chrono::steady_clock::now();
    TimePoint now() const override { return t; }
    void advance(int ms) { t += std::chrono::milliseconds(ms); }
};

struct RecordingView : GameView {
    std::optional<Board> board;
    Vertex last;
    std::vector<std::string> results;
    int cleared = 0;
    std::vector<FlowEvent> events;
    void told(const FlowEvent& event) override { events.push_back(event); }
    void showBoard(const Board& b, const Vertex& l) override {
        board = b;
        last = l;
    }
    void showResult(const std::string& result, const Board*) override { results.push_back(result); }
    void clearResult(bool) override { ++cleared; }
    void moveRefused(const std::string& why) override { refusals.push_back(why); }
    std::vector<std::string> refusals;
};

Vertex at(const char* text) {
    Vertex v;
    EXPECT_TRUE(parseVertex(text, v)) << text;
    return v;
}

// The answers of a count of a game of two passes: W+7.5, A1 white's.
const std::string COUNT =
    "final_status_list =%n\\n\\n\nfinal_status_list =%n\\n\\n\nfinal_status_list =%n A1\\n\\n\n";

class GameFlowTest : public testing::Test {
protected:
    // Black and white as the settings give them ("0" for a human); engine 1
    // referees with 'refereeScript', engine 2 plays with 'playerScript'.
    void start(const std::string& black, const std::string& white, const std::string& refereeScript,
               const std::string& playerScript = "") {
        startWith(black, white, scriptedEngine(dir, "referee", refereeScript), playerScript);
    }
    void startWith(const std::string& black, const std::string& white, const std::string& referee,
                   const std::string& playerScript = "") {
        std::istringstream text("boardsize 9\nblack " + black + "\nwhite " + white + "\ncontroller 1\ncomputer1 " +
                                referee + "\ncomputer2 " +
                                scriptedEngine(dir, "player", playerScript) + "\n" + moreSettings);
        options.load(text);
        flow = std::make_unique<GameFlow>(options, view, records, clock);
        flow->begin();
    }
    void TearDown() override {
        flow.reset();
        const std::string trace = GetCapturedStdout();
        if (HasFailure()) std::cerr << "--- the trace\n" << trace;
    }

    // As the event loop does: sleeps on what the flow waits for, then steps,
    // until 'done' holds (40 s at most: a count by GNU Go takes seconds of
    // CPU, many more on a loaded machine).
    void runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            GameFlow::Waiting work = flow->waiting();
            if (!work.now) {
                std::vector<pollfd> fds;
                for (int fd : work.descriptors) fds.push_back({fd, POLLIN, 0});
                poll(fds.data(), fds.size(), 50);
            }
            flow->step();
        }
        ASSERT_TRUE(done()) << "not within 40 seconds";
    }
    // How often an engine has been sent 'command' so far; given 'atLeast',
    // once it has been that often (the engine logs what it reads a moment
    // after it was sent), or 5 s have passed.
    size_t got(const std::string& name, const std::string& command, size_t atLeast = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        size_t n = count(name, command);
        for (; n < atLeast && std::chrono::steady_clock::now() < deadline; n = count(name, command))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return n;
    }
    size_t count(const std::string& name, const std::string& command) {
        size_t n = 0;
        for (const std::string& line : received(dir, name))
            if (line.substr(line.find(' ') + 1) == command) ++n;  // the command after its number
        return n;
    }
    std::string record() { return records.currentFile().empty() ? "" : readFile(records.currentFile()); }

    std::string moreSettings;  // lines read after the seats, e.g. "time 60\n"
    FakeClock clock;
    TempDir dir;
    bool capture = (CaptureStdout(), true);
    Options options;
    RecordingView view;
    GameRecords records{dir.path + "/games"};
    std::unique_ptr<GameFlow> flow;
};

// While white's engine thinks, a click, Pass, Backspace: none reaches the
// referee or the record, so the turns keep alternating.
TEST_F(GameFlowTest, WhileAnEngineThinksTheHumansInputIsIgnored) {
    start("0", "2", "", "think 400\nplay-first-empty\n");
    flow->click(at("D4"));
    flow->step();  // white's move starts
    ASSERT_TRUE(flow->engineThinking());
    flow->click(at("E5"));
    flow->pass();
    flow->pass();
    flow->takeBack();
    EXPECT_EQ(got("referee", "is_legal black E5") + got("referee", "is_legal white E5"), 0u);
    runUntil([&] { return !flow->engineThinking(); });
    EXPECT_FALSE(flow->isOver()) << "two passes out of turn ended the game";
    EXPECT_TRUE(flow->blackToMove());
    EXPECT_NE(record().find("\n;B[df];W[ai])"), std::string::npos) << record();
    EXPECT_EQ(view.board->getVertex(at("A1")), Board::WHITE);
    flow->pass();  // now black's own pass counts
    EXPECT_FALSE(flow->blackToMove());
}

// New while an engine thinks: the move is collected first, then the engines
// start afresh and black is to move on an empty board.
TEST_F(GameFlowTest, NewWhileAnEngineThinksWaitsForItsMove) {
    start("2", "0", "", "think 300\nplay-first-empty\n");
    flow->step();  // black's move starts
    flow->newGame();
    // The engines hear the board size twice at the start, then at New.
    EXPECT_EQ(got("player", "boardsize 9", 2), 2u) << "New did not wait for the move";
    runUntil([&] { return count("player", "boardsize 9") == 3; });
    EXPECT_EQ(view.board->getVertex(at("A1")), Board::EMPTY);
    EXPECT_TRUE(flow->blackToMove());
    EXPECT_TRUE(flow->engineThinking() || got("player", "genmove_black") == 1);
}

// During the count only New acts; once counted the result is shown and a
// take back plays on.
TEST_F(GameFlowTest, DuringTheCountInputWaitsAndTheResultComes) {
    start("0", "0", "final_score \\d\\d\\d=%n W+7.5\\n\\n\n" + COUNT);
    flow->click(at("D4"));
    flow->pass();
    flow->pass();
    ASSERT_TRUE(flow->counting());
    flow->click(at("E5"));
    flow->pass();
    flow->takeBack();
    EXPECT_EQ(got("referee", "is_legal black E5"), 0u);
    EXPECT_EQ(got("referee", "boardsize 9", 2), 2u) << "a take back during the count";
    runUntil([&] { return !flow->counting(); });
    EXPECT_EQ(view.results, std::vector<std::string>{"W+7.5"});
    EXPECT_NE(record().find("RE[W+7.5]"), std::string::npos) << record();
    flow->takeBack();  // black's pass
    EXPECT_EQ(view.cleared, 1);
    EXPECT_FALSE(flow->isOver());
    EXPECT_TRUE(flow->blackToMove());
}

// New during a slow count: a click at once is held until the referee has
// answered the count it no longer needs, then played; the count's late
// answers are taken for nothing of the new game.
TEST_F(GameFlowTest, NewDuringASlowCountHoldsAClickUntilTheRefereeCatchesUp) {
    start("0", "0", "final_score \\d\\d\\d\\d\\d\\d\\d\\d=%n W+7.5\\n\\n\n" + COUNT);
    flow->pass();
    flow->pass();
    flow->newGame();
    EXPECT_FALSE(flow->isOver());
    flow->click(at("D4"));
    flow->click(at("E5"));  // one click is held, no more
    EXPECT_EQ(got("referee", "is_legal black D4"), 0u) << "asked behind the count";
    runUntil([&] { return count("referee", "black D4") == 1; });
    EXPECT_EQ(view.board->getVertex(at("D4")), Board::BLACK);
    EXPECT_FALSE(flow->blackToMove());
    EXPECT_EQ(got("referee", "is_legal black E5") + got("referee", "is_legal white E5"), 0u);
    EXPECT_TRUE(view.results.empty());
    EXPECT_EQ(record().find("RE["), std::string::npos) << record();
    flow->click(at("E5"));
    EXPECT_EQ(got("referee", "white E5", 1), 1u);
}

// Against an engine a take back removes its reply and the human's move
// before it; with nothing of the human's left it does nothing.
TEST_F(GameFlowTest, TakeBackGivesTheHumanTheMoveAgain) {
    start("0", "2", "", "play-first-empty\n");
    flow->takeBack();
    flow->click(at("D4"));
    runUntil([&] { return !flow->engineThinking() && !flow->blackToMove(); });
    runUntil([&] { return flow->blackToMove(); });
    flow->takeBack();
    EXPECT_TRUE(flow->blackToMove());
    EXPECT_EQ(view.board->getVertex(at("D4")), Board::EMPTY);
    EXPECT_EQ(view.board->getVertex(at("A1")), Board::EMPTY);
    EXPECT_TRUE(flow->getGame().getMoves().empty());
}

// The status in words through a game: whose turn and who holds it, the
// engine thinking and for how long, the count, the captures.
TEST_F(GameFlowTest, TheStatusSaysWhatIsHappeningNow) {
    startWith("0", "2", GNUGO_FAST, "think 300\ngenmove_white =%n A1\\n\\n\n");
    const SeatNames names{"you", "GNU Go", "Slow", ""};
    EXPECT_EQ(describe(*flow, names).caption(), "move 0, Black (you) to play");
    flow->click(at("A2"));
    flow->step();
    const auto asked = flow->thinkingSince();
    EXPECT_EQ(describe(*flow, names, asked).caption(), "move 1, White (Slow) thinking");
    EXPECT_EQ(describe(*flow, names, asked + std::chrono::milliseconds(3200)).doing, "thinking 3 s");
    runUntil([&] { return !flow->engineThinking(); });
    flow->click(at("B1"));  // takes A1
    flow->step();
    GameStatus status = describe(*flow, names);
    EXPECT_EQ(status.capturedByBlack, 1);
    EXPECT_EQ(status.caption(), "move 3, White (Slow) thinking, Black has taken 1, White has taken 0");
    EXPECT_EQ(status.lines(""),
              (std::vector<std::string>{"White (Slow)", "thinking · move 3", "Black has taken 1, White has taken 0"}));
    EXPECT_EQ(status.caption("Black passed"),
              "move 3, White (Slow) thinking, Black has taken 1, White has taken 0 · Black passed");
    EXPECT_EQ(status.lines("", "Illegal move")[2], "Illegal move");
}

// A refused move with the reason the board tells, and a human's
// resignation, which ends the game as an engine's does.
TEST_F(GameFlowTest, TheViewHearsOfRefusalsAndAResignation) {
    startWith("0", "0", GNUGO_FAST);
    for (const char* v : {"E5", "A2", "E6", "B1"}) flow->click(at(v));
    flow->click(at("A1"));  // no liberty, takes nothing
    flow->click(at("E5"));  // a stone there
    flow->pass();
    flow->click(at("B2"));  // white
    flow->click(at("A1"));  // still no liberty
    EXPECT_EQ(view.refusals, (std::vector<std::string>{"Illegal move: suicide", "Illegal move: the point is taken",
                                                       "Illegal move: suicide"}));
    EXPECT_EQ(flow->moveNumber(), 6u) << "no refused move was played";
    flow->resign();  // black to move
    runUntil([&] { return !view.results.empty(); });
    EXPECT_EQ(view.results, std::vector<std::string>{"W+R"});
    EXPECT_NE(GetCapturedStdout().find("  result W+R\n"), std::string::npos);
    CaptureStdout();
    EXPECT_NE(record().find("RE[W+R]"), std::string::npos);
    flow->click(at("G7"));
    EXPECT_EQ(flow->moveNumber(), 6u) << "the game has ended";
    EXPECT_EQ(flow->state(), FlowState::Ended);
}

// A resignation is no move of the record: stepping away from the end and
// back ends the game there again, unless the resignation was taken back.
TEST_F(GameFlowTest, SteppingBackToAResignationShowsItsResultAgain) {
    start("0", "0", "");
    for (const char* v : {"E5", "C3"}) flow->click(at(v));
    flow->resign();  // black to move
    runUntil([&] { return flow->state() == FlowState::Ended; });
    ASSERT_TRUE(flow->stepBack());
    EXPECT_EQ(flow->state(), FlowState::HumanToMove) << "white may play on from move 1";
    ASSERT_TRUE(flow->stepForward());
    runUntil([&] { return flow->state() == FlowState::Ended; });
    EXPECT_EQ(view.results, (std::vector<std::string>{"W+R", "W+R"}));
    flow->click(at("G7"));
    EXPECT_EQ(flow->moveNumber(), 2u) << "a move after the resignation";

    flow->takeBack();
    EXPECT_EQ(flow->state(), FlowState::HumanToMove) << "black's resignation taken back";
    ASSERT_TRUE(flow->stepBack());
    ASSERT_TRUE(flow->stepForward());
    EXPECT_EQ(flow->state(), FlowState::HumanToMove) << "the resignation came back";
    flow->click(at("G7"));
    EXPECT_EQ(flow->moveNumber(), 3u);
}

// Handicap stones are stones placed: none of them counts as taken while it
// stands, and a take back keeps them.
TEST_F(GameFlowTest, HandicapStonesCountAsPlacedNotTaken) {
    moreSettings = "handicap 2\n";
    startWith("0", "0", GNUGO_FAST);
    ASSERT_EQ(flow->getGame().getHandicapStones().size(), 2u);
    EXPECT_EQ(flow->captured(false), 0);
    flow->click(at("E5"));  // white's first move
    flow->takeBack();
    EXPECT_EQ(flow->captured(false), 0);
    EXPECT_EQ(flow->captured(true), 0);
}

// With a clock the seated engine is told the settings after every board
// size, in the form it knows, and its time left before each of its moves;
// the referee, which holds no seat, is told nothing. The record keeps the
// settings and each side's time.
TEST_F(GameFlowTest, AClockIsToldToTheSeatedEnginesAndKeptInTheRecord) {
    const struct {
        const char* knows;  // the player's answers to known_command time_settings, kgs-time_settings
        const char* told;
    } rows[] = {
        {"known_command =%n true\\n\\n\nknown_command =%n true\\n\\n\n", "kgs-time_settings byoyomi 60 5 3"},
        {"known_command =%n true\\n\\n\nknown_command =%n false\\n\\n\n", "time_settings 60 5 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.told);
        moreSettings = "time 60 byoyomi 5 3\n";
        start("0", "2", "", std::string(row.knows) + "play-first-empty\n");
        EXPECT_EQ(count("referee", "known_command time_settings"), 0u);
        flow->click(at("E5"));
        runUntil([&] { return flow->blackToMove(); });
        const std::vector<std::string> sent = received(dir, "player");
        std::vector<std::string> commands;
        for (const std::string& line : sent) commands.push_back(line.substr(line.find(' ') + 1));
        const auto boardsize = std::find(commands.begin(), commands.end(), "boardsize 9");
        const auto settings = std::find(boardsize, commands.end(), row.told);
        EXPECT_NE(settings, commands.end()) << "not told the settings after the board size";
        const auto left = std::find(settings, commands.end(), "time_left white 60 0");
        ASSERT_NE(left, commands.end());
        EXPECT_EQ(*(left + 1), "genmove_white");
        EXPECT_NE(record().find("TM[60]OT[3x5 byo-yomi]"), std::string::npos) << record();
        EXPECT_TRUE(std::regex_search(record(), std::regex(R"(;B\[ee\]BL\[(60|59[.0-9]*)\];W\[ai\]WL\[(60|59[.0-9]*)\]\))")))
            << record();
        flow.reset();
        options = Options();
    }
}

// An engine that thinks longer than its clock holds loses as by
// resignation: no move is collected, the result is B+T or W+T, and take
// back cannot give the time back.
TEST_F(GameFlowTest, AnEngineThatOverrunsItsTimeLosesOnTime) {
    moreSettings = "time 1\n";
    start("2", "0", "", "think 300\nplay-first-empty\n");
    flow->step();  // the move is asked for
    clock.advance(1001);
    flow->step();
    ASSERT_TRUE(flow->isOver());
    EXPECT_EQ(view.results, std::vector<std::string>{"W+T"});
    EXPECT_TRUE(flow->getGame().getMoves().empty());
    EXPECT_TRUE(flow->getClock()->left(true).out);
    EXPECT_FALSE(flow->engineThinking());
    EXPECT_EQ(flow->waiting().wakeInMs, -1) << "a clock that stopped still wakes the loop";
    EXPECT_NE(record().find("RE[W+T]"), std::string::npos) << record();
    EXPECT_NE(record().find("TM[1]"), std::string::npos) << record();
    flow->takeBack();
    EXPECT_TRUE(flow->isOver());
    flow->newGame();  // the clocks start afresh
    EXPECT_FALSE(flow->getClock()->left(true).out);
    EXPECT_EQ(flow->getClock()->untilOut(true), GameClock::Ms(1000));
}

// A record opened plays on with each side's clock where its last move left it.
TEST_F(GameFlowTest, ARecordOpenedPlaysOnWithItsTimes) {
    moreSettings = "time 60 byoyomi 5 3\n";
    std::istringstream text("boardsize 9\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " + scriptedEngine(dir, "referee") +
                            "\n" + moreSettings);
    options.load(text);
    const std::string file = dir.path + "/timed.sgf";
    writeFile(file, "(;SZ[9];B[ee]BL[41.5];W[cc]WL[2.5]OW[2];B[gg]BL[40])");
    const SgfGame opened = GameFlow::readRecord(file);
    flow = std::make_unique<GameFlow>(options, view, records, clock);
    flow->begin(file, &opened);
    const GameClock& clock = *flow->getClock();
    EXPECT_EQ(clock.text(clock.left(true)), "0:40");
    EXPECT_EQ(clock.text(clock.left(false)), "0:05 (2)");
    flow->click(at("C3"));
    // White's move in overtime: the period's time left, then its periods.
    EXPECT_TRUE(std::regex_search(
        record(), std::regex(R"(;B\[ee\]BL\[41.5\];W\[cc\]WL\[2.5\]OW\[2\];B\[gg\]BL\[40\];W\[cg\]WL\[[45][.0-9]*\]OW\[2\]\))")))
        << record();
}

// Fox's komi in hundredths of a stone plays as its points; what was odd in
// the file is told on standard error, and the game opens.
TEST_F(GameFlowTest, AFoxRecordOpensWithItsKomiAndAWarning) {
    std::istringstream text("boardsize 9\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " +
                            scriptedEngine(dir, "referee") + "\n");
    options.load(text);
    const std::string file = dir.path + "/fox.sgf";
    writeFile(file, "(;GM[1]FF[4]SZ[9]KM[375]RU[Chinese];B[ee];W[cc])\n(;GM[1]FF[4]SZ[9];B[gg])\n");
    testing::internal::CaptureStderr();
    const SgfGame opened = GameFlow::readRecord(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vorel: the game record \"" + file + "\": the file holds 2 games: the first is read\n");
    flow = std::make_unique<GameFlow>(options, view, records);
    flow->begin(file, &opened);
    EXPECT_EQ(flow->getGame().getKomi(), "7.5");
    flow->click(at("G3"));
    EXPECT_NE(record().find("KM[7.5]"), std::string::npos) << record();
}

// The clocks as the player sees them: the running one marked and counting.
TEST_F(GameFlowTest, TheStatusShowsBothClocks) {
    moreSettings = "time 600 canadian 300 25\n";
    start("0", "2", "", "think 200\nplay-first-empty\n");
    const SeatNames names{"you", "", "Slow", ""};
    clock.advance(1500);
    const GameStatus status = describe(*flow, names);
    EXPECT_EQ(status.clocks, (std::vector<std::string>{"> Black 9:59", "   White 10:00"}));
    EXPECT_EQ(status.clockCaption, ">B 9:59, W 10:00");
    flow->click(at("E5"));
    flow->step();
    EXPECT_EQ(describe(*flow, names).clocks.back(), "> White 10:00");
}

// What the view is told, in words.
std::string said(const FlowEvent& e) {
    switch (e.kind) {
    case FlowEvent::Kind::Played: {
        std::string text = std::string("played ") + (e.move.black ? "B " : "W ") +
                           (e.move.vertex.isValid() ? toString(e.move.vertex) : "pass");
        for (const Vertex& v : e.captured) text += " taking " + toString(v);
        return text;
    }
    case FlowEvent::Kind::TakenBack: return "taken back to " + std::to_string(e.moveNumber);
    case FlowEvent::Kind::Jumped: return "jumped to " + std::to_string(e.moveNumber);
    case FlowEvent::Kind::NewGame: return "new game at " + std::to_string(e.moveNumber);
    case FlowEvent::Kind::Ended: return "ended at " + std::to_string(e.moveNumber);
    }
    return "?";
}

// Each state of the flow, what the loop waits for in it and what leads on:
// a human to move, an engine due and thinking, a pause, the count, the end.
TEST_F(GameFlowTest, EveryStateLeadsToTheNext) {
    start("0", "2", "", "play-first-empty\n");
    EXPECT_EQ(flow->state(), FlowState::HumanToMove);
    EXPECT_FALSE(flow->waiting().now);
    EXPECT_EQ(flow->waiting().wakeInMs, -1);
    flow->click(at("D4"));
    EXPECT_EQ(flow->state(), FlowState::EngineDue);
    EXPECT_TRUE(flow->waiting().now);
    flow->step();
    EXPECT_EQ(flow->state(), FlowState::EngineThinking);
    EXPECT_EQ(flow->waiting().wakeInMs, 1000) << "the status's seconds";
    flow->pause();
    EXPECT_EQ(flow->state(), FlowState::Paused);
    flow->click(at("E5"));
    flow->takeBack();
    flow->step();
    EXPECT_EQ(flow->state(), FlowState::Paused);
    EXPECT_FALSE(flow->waiting().now);
    EXPECT_TRUE(flow->waiting().descriptors.empty());
    flow->resume();
    runUntil([&] { return flow->state() == FlowState::HumanToMove; });
    EXPECT_EQ(flow->moveNumber(), 2u);
    EXPECT_EQ(got("referee", "is_legal white E5") + got("referee", "is_legal black E5"), 0u);
    flow.reset();
    options = Options();

    start("0", "0", "final_score =%n W+7.5\\n\\n\n" + COUNT);
    flow->pass();
    flow->pass();
    EXPECT_EQ(flow->state(), FlowState::Counting);
    EXPECT_FALSE(flow->waiting().descriptors.empty());
    runUntil([&] { return flow->state() == FlowState::Ended; });
    EXPECT_FALSE(flow->waiting().now);
    flow->takeBack();
    EXPECT_EQ(flow->state(), FlowState::HumanToMove);
}

// The time a side thought on a turn is not given back by a take back: the
// human to move again goes on with the same turn, and a side whose turn it
// no longer is keeps what it spent.
TEST_F(GameFlowTest, TakeBackGivesNoTimeBack) {
    moreSettings = "time 5\n";
    start("0", "2", "", "play-first-empty\n");
    flow->click(at("D4"));
    runUntil([&] { return flow->state() == FlowState::HumanToMove; });
    clock.advance(4000);
    flow->takeBack();
    ASSERT_TRUE(flow->blackToMove());
    clock.advance(4000);
    flow->click(at("D4"));
    EXPECT_EQ(view.results, std::vector<std::string>{"W+T"}) << "eight seconds on a clock of five";
    flow.reset();
    options = Options();

    start("0", "0", "");
    flow->click(at("D4"));
    clock.advance(4000);  // white thinks
    flow->takeBack();
    ASSERT_TRUE(flow->blackToMove());
    EXPECT_EQ(flow->getClock()->left(false).main, GameClock::Ms(1000));
    EXPECT_EQ(flow->clockLeft(true, flow->now()).main, GameClock::Ms(5000));
}

// A panel stops the flow and both clocks: an engine's move that comes in
// meanwhile is charged the time up to the pause, and a human's clock goes
// on from where it stood.
TEST_F(GameFlowTest, APanelPausesTheFlowAndItsClocks) {
    moreSettings = "time 5\n";
    start("2", "0", "", "play-first-empty\n");
    flow->step();  // black's engine is asked
    clock.advance(2000);
    flow->pause();
    clock.advance(7000);
    EXPECT_EQ(flow->clockLeft(true, flow->now()).main, GameClock::Ms(3000));
    flow->resume();
    runUntil([&] { return !flow->engineThinking(); });
    EXPECT_TRUE(view.results.empty()) << view.results.front();
    EXPECT_EQ(flow->getClock()->left(true).main, GameClock::Ms(3000));
    clock.advance(1000);  // the human thinks
    flow->pause();
    clock.advance(25000);
    flow->resume();
    EXPECT_EQ(flow->clockLeft(false, flow->now()).main, GameClock::Ms(4000));
    flow->step();
    EXPECT_FALSE(flow->isOver());
}

// New while the referee still counts: the handicap's placement would wait
// behind the count, so it waits as a state of its own, the loop free, and
// comes once the referee has answered.
TEST_F(GameFlowTest, NewDuringASlowCountPlacesTheHandicapOnceTheRefereeIsFree) {
    moreSettings = "handicap 2\n";
    const std::string placed = "fixed_handicap =%n C3 G7\\n\\n\n";
    start("0", "0", placed + placed + "final_score \\d\\d\\d\\d\\d=%n W+7.5\\n\\n\n" + COUNT);
    ASSERT_FALSE(flow->blackToMove());
    flow->pass();
    flow->pass();
    ASSERT_EQ(flow->state(), FlowState::Counting);
    flow->newGame();
    EXPECT_EQ(flow->state(), FlowState::HandicapDue);
    EXPECT_FALSE(flow->waiting().now) << "the count is still out";
    flow->click(at("E5"));
    runUntil([&] { return flow->state() == FlowState::HumanToMove; });
    EXPECT_EQ(got("referee", "fixed_handicap 2", 2), 2u);
    EXPECT_EQ(flow->getGame().getHandicapStones(), (std::vector<Vertex>{at("C3"), at("G7")}));
    EXPECT_FALSE(flow->blackToMove());
    EXPECT_EQ(got("referee", "is_legal white E5"), 0u);
    EXPECT_TRUE(view.results.empty());
}

// A record opened keeps its own setup: the settings' handicap is not
// placed first, and without a KM its komi is the one its own handicap
// (none, or HA) would have, not the settings' handicap's 0.5.
TEST_F(GameFlowTest, ARecordOpenedWithAHandicapSetPlaysItsOwnSetup) {
    const struct {
        const char* record;
        const char* komi;
    } rows[] = {
        {"(;SZ[9];B[ee];W[cc])", "komi 6.5"},
        {"(;SZ[9]HA[2]AB[cc][gg];W[ee])", "komi 0.5"},
        {"(;SZ[9]KM[7.5];B[ee])", "komi 7.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        const TempDir engines;
        std::istringstream text("boardsize 9\nhandicap 2\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " +
                                scriptedEngine(engines, "referee") + "\n");
        options = Options();
        options.load(text);
        const std::string file = dir.path + "/opened.sgf";
        writeFile(file, row.record);
        const SgfGame opened = GameFlow::readRecord(file);
        flow = std::make_unique<GameFlow>(options, view, records, clock);
        flow->begin(file, &opened);
        flow.reset();
        std::vector<std::string> sent;
        for (const std::string& line : received(engines, "referee")) sent.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "fixed_handicap 2"), 0);
        const auto loaded = std::find(sent.begin(), sent.end(), "loadsgf " + file);
        ASSERT_NE(loaded, sent.end());
        EXPECT_NE(std::find(loaded, sent.end(), row.komi), sent.end());
    }
}

// What the view is told: each move with the stones it took, a take back, the
// end and a new game, so that nothing need compare boards.
TEST_F(GameFlowTest, TheViewIsToldWhatHappened) {
    startWith("0", "0", GNUGO_FAST);
    for (const char* p : {"B1", "A1", "A2"}) flow->click(at(p));
    flow->takeBack();
    flow->pass();
    flow->pass();
    runUntil([&] { return flow->state() == FlowState::Ended; });
    flow->newGame();
    std::vector<std::string> events;
    for (const FlowEvent& e : view.events) events.push_back(said(e));
    EXPECT_EQ(events, (std::vector<std::string>{"new game at 0", "played B B1", "played W A1", "played B A2 taking A1",
                                                "taken back to 2", "played B pass", "played W pass", "ended at 4",
                                                "new game at 0"}));
}

// A review: back and forth along the line on screen and to any node, every
// engine following; where the engine is to move the flow waits for play to
// resume, and a move played at an earlier node is a variation after it, the
// moves there before kept.
TEST_F(GameFlowTest, AReviewGoesToAnyNodeAndPlaysOnAsAVariation) {
    start("0", "2", "", "play-first-empty\n");
    for (const char* p : {"D4", "E5"}) {
        flow->click(at(p));
        runUntil([&] { return flow->state() == FlowState::HumanToMove; });
    }
    ASSERT_EQ(flow->moveNumber(), 4u);  // D4 A1 E5 B1
    const SgfTree& tree = flow->record().tree();
    const SgfNodeId end = flow->record().current();
    ASSERT_TRUE(flow->stepBack());
    EXPECT_EQ(flow->state(), FlowState::Viewing) << "white's engine is to move";
    EXPECT_FALSE(flow->waiting().now);
    ASSERT_TRUE(flow->stepBack());
    EXPECT_EQ(flow->state(), FlowState::HumanToMove);
    EXPECT_EQ(view.board->getVertex(at("E5")), Board::EMPTY);
    const SgfNodeId afterA1 = flow->record().current();
    ASSERT_TRUE(flow->stepForward());
    ASSERT_TRUE(flow->stepForward());
    EXPECT_EQ(flow->record().current(), end);
    EXPECT_FALSE(flow->stepForward()) << "past the end";
    EXPECT_EQ(got("player", "genmove_white"), 2u) << "an engine moved while its position was viewed";
    ASSERT_TRUE(flow->goTo(afterA1));
    flow->click(at("F6"));
    runUntil([&] { return flow->state() == FlowState::HumanToMove; });
    EXPECT_EQ(tree.children(afterA1).size(), 2u);
    EXPECT_EQ(view.board->getVertex(at("F6")), Board::BLACK);
    EXPECT_EQ(view.board->getVertex(at("E5")), Board::EMPTY);
    EXPECT_NE(record().find("(;B[ee];W[bi])\n(;B[fd];W["), std::string::npos) << record();
    std::vector<std::string> events;
    for (const FlowEvent& e : view.events) events.push_back(said(e));
    EXPECT_EQ(std::count(events.begin(), events.end(), "jumped to 2"), 2);
}

// In byo-yomi the status says what "(2)" means; in main time it says nothing of periods.
TEST_F(GameFlowTest, TheStatusTellsTheByoYomiPeriodsLeft) {
    struct Case {
        const char* time;
        const char* periods;
    };
    for (const Case& c : {Case{"0 byoyomi 30 2", "2 periods of 30 s left"}, Case{"0 byoyomi 20 1", "1 period of 20 s left"},
                          Case{"600 byoyomi 30 5", ""}}) {
        moreSettings = std::string("time ") + c.time + "\n";
        start("0", "0", "");
        const GameStatus status = describe(*flow, {"you", "", "", ""});
        EXPECT_EQ(status.periods, c.periods) << c.time;
        if (*c.periods) {
            EXPECT_EQ(status.lines("")[2], c.periods);
        }
        flow.reset();
    }
}

}  // namespace
