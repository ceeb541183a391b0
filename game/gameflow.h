#pragma once
// The flow of a game as the players meet it: whose turn it is, which seats
// are human, when an engine's move is started and collected, the referee's
// count, taking back, a new game and what the game's record is told. The
// window turns its input into calls on this and shows what it is told to
// show through a GameView; it decides nothing about turns.
//
// Nothing here waits on an engine that is thinking or counting: those
// answers are collected by step() on the passes of the event loop, which
// sleeps on waiting() in between.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/analysis.h"
#include "game/game.h"
#include "game/gameclock.h"
#include "game/gamerecords.h"
#include "game/sgfreader.h"
#include "game/sgfrecord.h"
#include "settings/options.h"

// What the flow shows the player.
class GameView {
public:
    virtual ~GameView() = default;
    // The board or its last move changed.
    virtual void showBoard(const Board& board, const Vertex& last) = 0;
    // The game ended: its result ("B+3.5", empty when unknown) and who owns
    // each point (null when the referee could not tell).
    virtual void showResult(const std::string& result, const Board* owner) = 0;
    // The ended game goes on or is left (a take back, New).
    virtual void clearResult(bool hadOwner) = 0;
    // The analyst's latest reading of the position on screen, for the side
    // to move given; null: none (the analysis is off or has none yet).
    virtual void showAnalysis(const AnalysisReading* /*reading*/, bool /*blackToMove*/) {}
    // A move was played and shown (a pass has no point), taking 'taken' stones.
    virtual void played(const Move& /*move*/, int /*taken*/) {}
    // The referee refused a human's move: why, in words ("Illegal move: suicide").
    virtual void refused(const std::string& /*why*/) {}
};

class GameFlow {
public:
    // Starts the engines and tells them the board size; nothing is shown
    // until begin().
    GameFlow(const Options& options, GameView& view, GameRecords& records);

    // The first game: a new one, or the record 'opened' (read from 'file')
    // played on from its end.
    void begin(const std::string& file = "", const SgfGame* opened = nullptr);

    // A human's click on a point and a human's pass: each does nothing
    // unless a human holds the seat of the side to move, no engine move is
    // out and the game has not ended. A click while the referee still
    // answers a count that New abandoned is held and played once it has.
    void click(const Vertex& v);
    void pass();
    // The human to move resigns, on the same terms as a click.
    void resign();
    // Takes back the last move, and the engine's reply before it, so that a
    // human is to move again; nothing while an engine move or the count is out.
    void takeBack();
    // Starts a new game; while an engine move is out, once it has come in.
    void newGame();
    // Opens a game record (a bad one stops the program) to play on from its
    // end, waiting first for an engine move that is out.
    void openRecord(const std::string& file);
    // Reads a record to open; one that cannot be read, or whose name GTP
    // cannot carry, stops the program.
    static SgfGame readRecord(const std::string& file);

    // Turns the live analysis on or off, while a human is to move or once
    // the game has ended; nothing without an analyst.
    void toggleAnalysis();
    bool analysisOn() const { return analysis.isOn(); }

    // One pass of the event loop: collects an engine move or the count that
    // has come in, and starts the engine move that is due.
    void step();
    // What an idle pass would find to do.
    struct Waiting {
        bool now = false;                 // step() has work at once
        std::vector<int> descriptors;     // else input on one of these brings work
        int wakeInMs = -1;                // or this much time does: a clock or a thinking engine's status shows another second
    };
    Waiting waiting() const;

    bool blackToMove() const { return blackMoves; }
    // A human holds the seat of the side to move, no engine move is out and
    // the game goes on: a click would be taken.
    bool humanToMove() const;
    // The seat of a colour: 0 for a human, else the engine's number.
    int seat(bool black) const { return black ? options.getBlackplayer() : options.getWhiteplayer(); }
    // When the engine move that is out was asked for.
    std::chrono::steady_clock::time_point thinkingSince() const { return askedAt; }
    // Moves and passes played so far.
    size_t moveNumber() const { return game->getMoves().size(); }
    // The stones a side has taken: the other side's stones placed (moves and
    // setup stones) less those of them still on the board. Vorel knows no
    // rule: the board is the referee's.
    int captured(bool byBlack) const;
    bool engineThinking() const { return game->moveOut(); }
    bool counting() const { return game->isOver() && !resultShown; }
    bool isOver() const { return game->isOver(); }
    const Game& getGame() const { return *game; }
    // The engines as they named themselves at start, for About.
    std::vector<Game::EngineAbout> engines(std::chrono::milliseconds patience) { return game->engines(patience); }

    // The game clock, null without a `time` setting. It runs for the side to
    // move (a human from being to move to the move, an engine from its
    // genmove to the answer) until the game ends; one whose time runs out
    // loses as by resignation, "W+T" or "B+T".
    const GameClock* getClock() const { return clock ? &*clock : nullptr; }
    bool clockRuns() const { return clock && !game->isOver() && !heldClick; }
    // Where a side's clock stands at 'now', the thinking of the side whose clock runs counted.
    GameClock::Left clockLeft(bool black, std::chrono::steady_clock::time_point now) const;

private:
    bool engineToMove() const;
    // The referee still answers what was sent before (a count New left).
    bool refereeBusy() { return game->refereeBusy(); }
    void playClick(const Vertex& v, std::chrono::steady_clock::time_point at);
    // False, and the game lost on time, when the side to move has thought
    // longer than its clock held at 'now'.
    bool inTime(std::chrono::steady_clock::time_point now);
    // The side that moved is charged the time it thought, up to 'at'; its record gets its clock.
    void chargeMove(bool black, std::chrono::steady_clock::time_point at);
    void restoreClock(const SgfGame& opened);
    void collectMove(std::chrono::steady_clock::time_point at);
    void startNewGame();
    // The analysis's share of a pass: its readings, and its stream on the
    // position on screen, unless the analyst is the engine to move.
    void followAnalysis();
    void playOn(const std::string& file, const SgfGame& opened);
    // Shows the board, then saves the record: the stone need not wait for the disk.
    void showMove();
    // Tells the view the move played since it was last told, if any, with
    // the stones it took; 'tell' false only catches up (a new game, a record).
    void tellPlayed(bool tell = true);
    void showResult();
    void clearResult();
    void saveRecord();
    void startRecord(const SgfGame* opened);
    std::string playerName(int seat) const;
    // The komi an opened record gives, as the engines are told it; empty
    // when it gives none (or none that can be played, with a warning).
    std::string recordKomi(const std::string& file, const SgfGame& opened);

    const Options& options;
    GameView& view;
    GameRecords& records;
    std::unique_ptr<Game> game;
    Analysis analysis;
    bool blackMoves = true;          // the side to move, or whose engine move is out
    bool newGamePending = false;     // New was pressed while an engine move was out
    bool resultShown = false;        // the game has ended and its result is shown
    std::optional<Vertex> heldClick; // a click waiting for the referee to catch up
    std::chrono::steady_clock::time_point askedAt{};
    std::array<int, 2> setupStones{};  // black's and white's before the first move
    RecordHeader recordHeader;
    std::optional<GameClock> clock;
    std::chrono::steady_clock::time_point turnSince{};  // when the running clock began this move
    std::chrono::steady_clock::time_point clickedAt{};  // when the click that is held came
    std::vector<MoveTime> moveTimes;                    // the clock at each move, for the record
    size_t movesSaved = 0;
    size_t movesTold = 0;               // the moves the view has been told of
    std::array<int, 2> takenTold{};     // black's and white's captures then
};
