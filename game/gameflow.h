#pragma once
// The flow of a game as the players meet it: whose turn it is, which seats
// are human, when an engine's move is started and collected, the referee's
// count, taking back, a new game and what the game's record is told. The
// window turns its input into calls on this and shows what it is told to
// show through a GameView; it decides nothing about turns.
//
// Nothing here waits on an engine that is thinking or counting: those
// answers are collected by step() on the passes of the event loop, which
// sleeps on waiting() in between. What the flow is doing is one state
// (FlowState); step() and waiting() are read from it. Time comes from a
// FlowClock and stands still while the flow is paused (a panel open).

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/analysis.h"
#include "game/evaluations.h"
#include "game/gameanalysis.h"
#include "game/flowclock.h"
#include "game/game.h"
#include "game/gameclock.h"
#include "game/gamerecords.h"
#include "game/gametree.h"
#include "game/sgfreader.h"
#include "game/sgfrecord.h"
#include "settings/options.h"

// What happened to the position on screen, for what hooks on the view
// (sound, a review, a graph) without comparing boards.
struct FlowEvent {
    enum class Kind {
        Played,     // 'move' was played (a pass has no vertex), taking the stones 'captured'
        TakenBack,  // back to an earlier position of the game
        Jumped,     // to another position of the game, without a move played
        NewGame,    // a new game's start position, or a record opened
        Ended,      // the game ended (the result is shown)
    };
    Kind kind = Kind::NewGame;
    Move move{};
    std::vector<Vertex> captured;
    size_t moveNumber = 0;  // the moves and passes to the position on screen
};

// What the flow is doing; one state at a time.
enum class FlowState {
    HumanToMove,     // a human holds the seat of the side to move
    EngineDue,       // an engine holds it: its move is asked for on the next step
    EngineThinking,  // that move is out
    ClickHeld,       // a human's click waits for the referee to finish what New forgot (a count)
    HandicapDue,     // New's handicap waits for the referee the same way
    Counting,        // two passes ended the game: the referee counts
    Ended,           // the result is shown
    Viewing,         // a position gone to whose side to move is an engine's: it waits for playHere()
    Paused,          // a panel is open: nothing is stepped and the clocks stand
};

// What the flow shows the player.
class GameView {
public:
    virtual ~GameView() = default;
    // What happened, after the board it left was shown.
    virtual void told(const FlowEvent& /*event*/) {}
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
    // A position of the line on screen has been analysed, or the whole-game
    // analysis started or stopped.
    virtual void analysed() {}
    // The referee refused a human's move: why, in words ("Illegal move: suicide").
    virtual void moveRefused(const std::string& /*why*/) {}
};

class GameFlow {
public:
    // Starts the engines and tells them the board size; nothing is shown
    // until begin().
    // 'clock' must outlive the flow.
    GameFlow(const Options& options, GameView& view, GameRecords& records,
             const FlowClock& clock = FlowClock::steady());

    // The first game: a new one, or the record 'opened' (read from 'file')
    // played on from its end.
    void begin(const std::string& file = "", const SgfGame* opened = nullptr);

    // A human's click on a point and a human's pass: each does nothing
    // unless a human holds the seat of the side to move, no engine move is
    // out and the game has not ended. A click while the referee still
    // answers a count that New abandoned is held and played once it has.
    void click(const Vertex& v);
    void pass();
    // The human to move resigns, on the same terms as a click: the game ends
    // as after an engine's resignation.
    void resign();
    // Takes back the last move, and the engine's reply before it, so that a
    // human is to move again; nothing while an engine move or the count is out.
    void takeBack();
    // Starts a new game; while an engine move is out, once it has come in.
    void newGame();
    // Opens a game record (a bad one stops the program) to play on from its
    // end, waiting first for an engine move that is out.
    void openRecord(const std::string& file);
    // The same with the record read already.
    void openRecord(const std::string& file, const SgfGame& opened) { playOn(file, opened); }
    // What the record this game was opened from says of it; empty facts
    // for a game begun here. One that gives a result opens for review: no
    // engine is asked for a move before playHere() or a human's move.
    const RecordFacts& recordFacts() const { return openedFacts; }
    // Reads a record to open; one that cannot be read, or whose name GTP
    // cannot carry, stops the program.
    static SgfGame readRecord(const std::string& file);

    // The review: the record's tree and the node on screen. goTo shows the
    // position after any node, and every engine follows it at once (the
    // position sync makes that cheap), so that play can go on from there
    // with nothing more to send; false, and nothing done, while an engine
    // move, the count, a held click or the handicap is out, or while paused.
    // A human to move there plays on from it (a variation after the node
    // where the tree goes on otherwise); where an engine is to move, the
    // flow waits (Viewing) until playHere(). No node is ever taken away.
    const GameTree& record() const { return tree; }
    bool goTo(SgfNodeId node);
    bool stepBack() { return goTo(tree.back()); }
    bool stepForward() { return goTo(tree.forward()); }
    void playHere();

    // Turns the live analysis on or off, while a human is to move or once
    // the game has ended; nothing without an analyst.
    void toggleAnalysis();
    bool analysisOn() const { return analysis.isOn(); }

    // The whole-game analysis of the line on screen: every position the
    // record holds no evaluation of, at the settings' visits, while the
    // player may step through the game; the results go into the record.
    // Starts it, or stops it when it runs (what is done stays); one line on
    // standard error when the analyst cannot.
    void analyseGame();
    void stopGameAnalysis();
    bool analysingGame() const { return gameAnalysis.running(); }
    // The positions of the line on screen analysed so far, and all of them.
    std::pair<size_t, size_t> analysisProgress() const;
    // The evaluations the record holds of the line on screen, and the moves' losses.
    LineEvaluations evaluations() const;
    // The moves of the line on screen.
    std::vector<Move> lineMoves() const { return tree.movesTo(tree.lineEnd()); }

    // A panel or another modal screen opens and closes: meanwhile nothing is
    // stepped and the game clocks stand; an engine's move that comes in is
    // collected at resume(), charged the time up to the pause.
    void pause();
    void resume();

    // What the flow is doing now.
    FlowState state() const { return paused ? FlowState::Paused : phase; }
    // The flow's time: the clock's, less the time spent paused.
    FlowClock::TimePoint now() const;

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
    // The seat of a colour: 0 for a human, else the engine's number.
    int seat(bool black) const { return black ? options.getBlackplayer() : options.getWhiteplayer(); }
    // When the engine move that is out was asked for.
    FlowClock::TimePoint thinkingSince() const { return askedAt; }
    // Moves and passes played so far.
    size_t moveNumber() const { return game->getMoves().size(); }
    // The stones a side has taken: the other side's stones placed (moves and
    // setup stones) less those of them still on the board. Vorel knows no
    // rule: the board is the referee's.
    int captured(bool byBlack) const;
    bool engineThinking() const { return phase == FlowState::EngineThinking; }
    bool counting() const { return phase == FlowState::Counting; }
    bool isOver() const { return game->isOver(); }
    const Game& getGame() const { return *game; }
    // Game::settle and Game::refereeLacks, for settings being tried.
    bool settle(std::chrono::milliseconds patience) { return game->settle(patience); }
    std::string refereeLacks() { return game->refereeLacks(); }
    // The engines as they named themselves at start, for About.
    std::vector<Game::EngineAbout> engines(std::chrono::milliseconds patience) { return game->engines(patience); }

    // The game clock, null without a `time` setting. It runs for the side to
    // move (a human from being to move to the move, an engine from its
    // genmove to the answer) until the game ends; one whose time runs out
    // loses as by resignation, "W+T" or "B+T".
    const GameClock* getClock() const { return clock ? &*clock : nullptr; }
    bool clockRuns() const;
    // Where a side's clock stands at 'now' (the flow's time), the thinking of
    // the side whose clock runs counted.
    GameClock::Left clockLeft(bool black, FlowClock::TimePoint now) const;

private:
    using TimePoint = FlowClock::TimePoint;
    // The state after a move, a take back or a new game: whose seat the side to move is.
    void toMove();
    void enter(FlowState next) { phase = next; }
    // The referee still answers what was sent before (a count New left).
    bool refereeBusy() { return game->refereeBusy(); }
    void playClick(const Vertex& v, TimePoint at);
    // The side to move played (or resigned) at 'at', the board was 'before':
    // its clock is charged and the turn goes to the other side.
    void turnPlayed(TimePoint at, const Board& before);
    // After a move: the count once two passes ended the game, else the next side.
    void moved(const Board& before);
    // False, and the game lost on time, when the side to move has thought
    // longer than its clock held at 'now'.
    bool inTime(TimePoint now);
    // The side that moved is charged the time it thought, up to 'at'; its record gets its clock.
    void chargeMove(bool black, TimePoint at);
    void restoreClock(const SgfGame& opened);
    // The engine's move came in at 'at' and changed the board from 'before'.
    void collectMove(TimePoint at, const Board& before);
    void askEngine(TimePoint now);
    // 'handicap' false: a record is opened next, whose setup stones stand in its place.
    void startNewGame(bool handicap = true);
    // The analysis's share of a pass: its readings, and its stream on the
    // position on screen, unless the analyst is the engine to move.
    void followAnalysis();
    // The whole-game analysis's share of a pass: a position done goes into the record.
    void followGameAnalysis();
    // The analyst's own move is asked for or about to be.
    bool analystToMove() const;
    void playOn(const std::string& file, const SgfGame& opened);
    // The start position shown and told, once its handicap stones stand.
    void settleStart();
    // Shows the board, tells the view what happened, then saves the record:
    // the stone need not wait for the disk.
    void show(FlowEvent event);
    void showResult();
    void clearResult();
    void saveRecord();
    // A new game's record, or the opened record's tree.
    void startRecord(const std::string& file = "");
    // Whether the flow may leave the position on screen for another.
    bool mayLeave() const;
    std::string playerName(int seat) const;
    // The komi an opened record gives, as the engines are told it; empty
    // when it gives none (or none that can be played, with a warning).
    std::string recordKomi(const std::string& file, const SgfGame& opened);

    const Options& options;
    GameView& view;
    GameRecords& records;
    const FlowClock& time;
    std::unique_ptr<Game> game;
    Analysis analysis;
    GameAnalysis gameAnalysis;
    FlowClock::TimePoint analysisSavedAt{};
    std::vector<SgfNodeId> analysisNodes;  // the positions the whole-game analysis reads
    FlowState phase = FlowState::HumanToMove;
    bool paused = false;
    TimePoint pausedAt{};
    FlowClock::TimePoint::duration pausedFor{};  // all the pauses so far
    bool blackMoves = true;          // the side to move, or whose engine move is out
    bool newGamePending = false;     // New was pressed while an engine move was out: what comes next
    Vertex heldClick;                // in ClickHeld: the click waiting for the referee to catch up
    TimePoint askedAt{};
    std::array<int, 2> setupStones{};  // black's and white's before the first move
    GameTree tree;
    std::string savedText;  // the record as last saved
    RecordFacts openedFacts;  // of the record the game was opened from
    std::optional<GameClock> clock;
    TimePoint turnSince{};  // when the running clock began this move
    TimePoint clickedAt{};  // when the click that is held came
    MoveTime lastMoveTime;  // the mover's clock at the last move, for the record
    // A resignation or a loss on time is no move of the tree: the node the
    // game ended at and its result, so that stepping back there ends it again.
    struct Ending {
        SgfNodeId node;
        std::string result;  // "W+R", "B+T"...
    };
    std::optional<Ending> ending;
    // At the node a resignation or a loss on time ended the game: ends it again.
    void endAgainAt(SgfNodeId node);
};
