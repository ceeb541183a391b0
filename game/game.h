#pragma once
// One game of Go between the seats named in the settings. The controller
// engine referees every human move and is asked the colour of board points,
// so that the board model follows captures without knowing any rule of Go.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gtp.h"
#include "gametypes/board.h"
#include "game/count.h"
#include "game/gamesetup.h"
#include "game/gameclock.h"
#include "gametypes/move.h"
#include "gametypes/vertex.h"
#include "settings/options.h"

class Game {
public:
    // Checks the settings, starts the engines (controller, then black's and
    // white's if they are others) and tells each the board size. The rules
    // reach the engines' wrappers as VOREL_RULESET ("japanese", "chinese"):
    // GTP has no command for them that every engine knows.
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
    // The answer pipes of the engines that owe an answer (a board size, a
    // move told), and reading what has come on them: a refusal then stops
    // the program when it arrives, not when the engine is next asked.
    std::vector<int> awaitedDescriptors() const;
    void readAnswers();
    // Waits, up to 'patience', until every engine has answered what it was
    // told of the position (the board size, the komi, the moves), so that a
    // refusal of one stops the program now. False when one has not answered
    // in time, which is no refusal.
    bool settle(std::chrono::milliseconds patience);
    // Why the referee cannot referee, when it says it does not know a
    // command it is asked (known_command); empty when it knows them all.
    std::string refereeLacks();
    bool refereeTicketDue() const { return controller->ticketDue(); }

    // Every engine starts the game afresh: the board size, the komi, and the
    // handicap stones, which the referee places and every other engine is
    // given; the board shows the referee's stones. While the referee still
    // works on a ticket of the game before (a count), its answer to the
    // placement would wait behind it: the stones are left for
    // placeHandicap, once the referee is free (handicapDue).
    // 'handicap' false: no handicap is placed (a record is opened next).
    void newGame(bool handicap = true);
    bool handicapDue() const { return handicapPending; }
    void placeHandicap();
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
    // The side to move resigns (no engine move may be out): the game ends
    // as when an engine answers "resign", "W+R" or "B+R".
    void resign(bool black);
    // Loads a game record into every engine, the referee included (it judges
    // every later move), and reads the position back from the referee. The
    // record's moves become the game's history, which goes on from there.
    // 'blackToMoveFirst' tells who was to move before the record's first move;
    // 'recordKomi', when not empty, is the komi played from then on. The
    // record's setup stones ('setupBlack', 'setupWhite') are its start
    // position: a take back goes back to them without reading the file again.
    void loadSGF(std::string file, const std::vector<Move>& recorded, bool blackToMoveFirst = true,
                 const std::string& recordKomi = "", const std::vector<Vertex>& setupBlack = {},
                 const std::vector<Vertex>& setupWhite = {});

    // The same for a record the engines cannot read themselves (a UTF-16
    // file): every engine is put on its position by its setup and moves.
    void openPosition(const std::vector<Move>& recorded, bool blackToMoveFirst, const std::string& recordKomi,
                      const std::vector<Vertex>& setupBlack, const std::vector<Vertex>& setupWhite);

    // What the engines were told at the start: the settings' setup, the
    // komi played (a record's own, once one is opened) and the handicap
    // stones the referee placed (none in a game opened from a record, whose
    // setup stones the record holds).
    const GameSetup& getSetup() const { return setup; }
    const std::string& getKomi() const { return komi; }
    const std::vector<Vertex>& getHandicapStones() const { return handicapStones; }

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
    // out), as goTo the moves left.
    void takeBack(size_t count);
    // Puts every engine and the board on the position after 'line' (moves
    // from the game's start position; no engine move or count may be out).
    // Each engine takes the fewer commands of two ways: "undo" back to
    // where what it holds and the line part (when it knows the command),
    // or starting afresh; then the moves of the line it lacks. The board is
    // the one read when the position was on screen before, else the
    // referee's colour of every point.
    void goTo(const std::vector<Move>& line);

    // An engine as it describes itself: its name and version as it answered
    // them at start (empty when it did not know them or has not answered).
    struct EngineAbout {
        std::string program;  // as the settings name it
        std::string name;
        std::string version;
        bool referee = false;
    };
    // Every engine in start order, the referee first; waits up to 'patience'
    // for answers still out.
    std::vector<EngineAbout> engines(std::chrono::milliseconds patience);

    // Every engine once, in start order, the referee first.
    std::vector<GTP*> running() const;

    // The engine that analyses on request (it may also referee or hold a
    // seat); null when the settings name none.
    GTP* getAnalyst() const { return analyst; }
    // Puts the analyst alone on the position after 'line' (moves from the
    // start position), to analyse a position other than the game's; false,
    // and nothing sent, when the analyst is the referee, whose position must
    // stay the game's. A move told or an engine move asked brings the
    // analyst back to the game's position first, so the game never notices;
    // a goTo leaves it where it is.
    bool placeAnalyst(const std::vector<Move>& line);
    // The analyst back on the game's position after placeAnalyst (nothing
    // sent when it is there).
    void analystHome();

    // The position as an analyst sees it, as a key: the stones, the side to
    // move, and the point a ko may forbid (the one stone the last move
    // took; its point when that is not known), which Vorel cannot judge.
    std::string positionSeen(bool blackToMove) const;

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
    // The board size, the komi and the clock, for one engine.
    void startPosition(GTP& engine);
    // The referee's handicap placement, given to every other engine.
    void placeStones();
    void tellTimeSettings(GTP& engine);
    // Reads the colour of every point from 'source' into the board.
    void readPosition(GTP& source);
    // A record's start replaces the game's: its setup stones stand in the
    // handicap's place, and no engine's position is known any more.
    void takeRecordStart(const std::vector<Vertex>& blackStones, const std::vector<Vertex>& whiteStones);
    // The position sync: what each engine holds beyond the start position
    // (the moves it was told and those it generated, its own passes
    // included: GNU Go keeps them in its history); none when that is not
    // known (after "loadsgf"), which only starting afresh puts right.
    size_t slotOf(const GTP& engine) const;
    void follow(GTP& engine, const std::vector<Move>& line);
    void startAfresh(GTP& engine);
    size_t startCommands(const GTP& engine) const;
    void told(const GTP& engine, const Move& move);
    bool analystAway = false;
    bool knowsUndo(GTP& engine);
    std::array<std::optional<std::vector<Move>>, 3> held;
    std::array<std::optional<bool>, 3> undoKnown;
    // The boards read so far, by position, and the key of one.
    static std::string positionKey(const std::vector<Move>& line);
    void keepBoard() { boards.insert_or_assign(positionKey(moves), *board); }
    std::unordered_map<std::string, Board> boards;
    std::vector<Vertex> setupBlack, setupWhite;  // an opened record's start position
    bool handicapPending = false;

    Vertex last;
    GTP* programB = nullptr;  // null: a human plays black
    GTP* programW = nullptr;  // null: a human plays white
    GTP* controller = nullptr;
    GTP* analyst = nullptr;
    std::array<std::unique_ptr<GTP>, 3> programs;  // each engine once, in start order
    struct AboutTickets {
        int name = -1, version = -1;  // -1 once answered
        EngineAbout about;
    };
    std::array<AboutTickets, 3> aboutTickets;  // by the slot in programs
    bool askedAbout = false;
    void askAbout();
    unsigned char boardSize;
    std::unique_ptr<Board> board;
    int lastCommand = -1;  // the ticket of the engine move that is out
    int lastIsBlack = 0;
    GTP* lastProgram = nullptr;
    std::vector<Move> moves;
    std::optional<bool> resignation;  // set when a side resigned: true for black
    std::string result;
    std::unique_ptr<Count> count;  // the referee's count, once two passes ended the game
    bool blackFirst = true;        // who was to move when the history began
    GameSetup setup;
    std::string komi;                   // sent at the start of every game
    bool komiChosen = false;            // by the settings or a record: an engine must take it
    std::vector<Vertex> handicapStones;  // as the referee placed them
    // What each engine (as 'programs') was told of the clock.
    enum class TimeTold { Nothing, Standard, KgsByoYomi };
    std::array<TimeTold, 3> timeTold{};
    TimeTold toldOf(const GTP& engine) const;
    std::optional<TimeSettings> clock;
};
