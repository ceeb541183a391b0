#pragma once
// One game of Go between the seats named in the settings. The controller
// engine referees every human move and is asked the colour of board points,
// so that the board model follows captures without knowing any rule of Go.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gtp.h"
#include "gametypes/board.h"
#include "game/count.h"
#include "game/gameclock.h"
#include "gametypes/move.h"
#include "gametypes/vertex.h"
#include "settings/options.h"

class Game {
public:
    // Checks the settings, starts the engines (controller, then black's and
    // white's if they are others) and tells each the board size.
    explicit Game(const Options& opt);
    // Tells every engine to quit, in the order they were started.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A human move: true when the controller judged it legal and it was played.
    bool blackM(const Vertex& v);
    bool whiteM(const Vertex& v);
    // Passes are told to no engine.
    void blackP();
    void whiteP();
    // Starts an engine move; only one may be out at a time.
    void blackC();
    void whiteC();
    // True when no engine move is out, or the one out has been answered and
    // applied; false while the engine thinks.
    bool computerFinished();
    // Blocks, without spinning, until the engine move that is out has been
    // answered and applied.
    void awaitComputer();
    // While an engine move is out: the descriptor its answer comes on (-1
    // when none is out), and whether the answer has been read already, so
    // that computerFinished has it without waiting.
    bool moveOut() const { return lastCommand != -1; }
    int computerDescriptor() const { return lastCommand == -1 ? -1 : lastProgram->answerDescriptor(); }
    bool computerAnswered() const { return lastCommand != -1 && lastProgram->hasAnswer(lastCommand); }
    // The same for the referee's count of an ended game: it answers on the
    // referee's pipe, and "answered" holds when no count is out.
    int countDescriptor() const { return controller->answerDescriptor(); }
    bool countAnswered() const { return !count || count->ready(); }
    // Whether the referee still works on a ticket (a count that a new game
    // forgot, say): refereeBusy reads what has come first.
    bool refereeBusy() { return controller->busy(); }
    bool refereeTicketDue() const { return controller->ticketDue(); }

    void newGame();
    // The clock, told to the engines that hold a seat: whether each knows
    // "time_settings" and "kgs-time_settings" is asked here, once, and every
    // start position (a new game, a take back) tells them the settings again.
    void setClock(const TimeSettings& settings);
    // Before an engine's move: the time its side has left, to the engine of
    // that side, when it was told the settings.
    void tellTimeLeft(bool black, const GameClock::Left& left);
    // The side to move ran out of time: the game ends as after a
    // resignation ("W+T", "B+T"), and an engine move out is forgotten.
    void lostOnTime(bool black);
    // Loads a game record into every engine, the referee included (it judges
    // every later move), and reads the position back from the referee. The
    // record's moves become the game's history, which goes on from there.
    // 'blackToMoveFirst' tells who was to move before the record's first move.
    void loadSGF(std::string file, const std::vector<Move>& recorded, bool blackToMoveFirst = true);

    // Two passes in a row end the game, and the referee is asked to count
    // it (Count); so does a resignation, without a count.
    bool isOver() const;
    // True when no count is out, or when the one out has come in.
    bool countFinished();
    // "B+3.5", "W+R"...; empty while the game goes on or the result is unknown.
    const std::string& getResult() const { return result; }
    // Who owns each point once the count has come in; null until then and
    // when the referee could not tell.
    const Board* getOwnership() const { return count ? count->getOwnership() : nullptr; }

    // Every move and pass played since the game began.
    const std::vector<Move>& getMoves() const { return moves; }
    // The moves that can be taken back, a resignation counting as the last.
    size_t turns() const { return moves.size() + (resignation ? 1 : 0); }
    // Whether black is to play once only the first 'kept' turns are left.
    bool blackToPlayAfter(size_t kept) const;
    // Takes back the last 'count' turns (no engine move or count may be
    // out): every engine starts afresh and is told the moves left, and the
    // board is read back from the referee.
    void takeBack(size_t count);

    Vertex getLast() const { return last; }
    const Board& getBoard() const { return *board; }
    // Follows the controller's position outward from v, asking the colour of
    // every point whose colour changed and of their neighbours.
    void updateBoard(const Vertex& v);

private:
    GTP* start(const std::string& program);
    // updateBoard's walk; 'changed' marks the points it has changed so far.
    void walk(const Vertex& v, std::vector<bool>& changed);
    void tellOthers(const Vertex& v, bool black, const GTP* except);
    bool humanMove(const Vertex& v, bool black);
    void startComputer(GTP* program, bool black);
    void pass(bool black);
    // Puts an engine at the game's starting position.
    void startPosition(GTP& engine);
    void tellTimeSettings(GTP& engine);
    // Reads the colour of every point from 'source' into the board.
    void readPosition(GTP& source);

    Vertex last;
    GTP* programB = nullptr;  // null: a human plays black
    GTP* programW = nullptr;  // null: a human plays white
    GTP* controller = nullptr;
    std::array<std::unique_ptr<GTP>, 3> programs;  // each engine once, in start order
    unsigned char boardSize;
    std::unique_ptr<Board> board;
    int lastCommand = -1;  // the ticket of the engine move that is out
    int lastIsBlack = 0;
    GTP* lastProgram = nullptr;
    std::vector<Move> moves;
    std::optional<bool> resignation;  // set when a side resigned: true for black
    std::string result;
    std::unique_ptr<Count> count;  // the referee's count, once two passes ended the game
    std::string openedRecord;      // the record this game went on from, if any
    bool blackFirst = true;        // who was to move when the history began
    // What each engine (as 'programs') was told of the clock.
    enum class TimeTold { Nothing, Standard, KgsByoYomi };
    std::array<TimeTold, 3> timeTold{};
    TimeTold toldOf(const GTP& engine) const;
    std::optional<TimeSettings> clock;
};
