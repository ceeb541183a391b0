#pragma once
// One game of Go between the seats named in the settings. The controller
// engine referees every human move and is asked the colour of board points,
// so that the board model follows captures without knowing any rule of Go.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/gtp.h"
#include "game/board.h"
#include "game/vertex.h"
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
    int computerDescriptor() const { return lastCommand == -1 ? -1 : lastProgram->answerDescriptor(); }
    bool computerAnswered() const { return lastCommand != -1 && lastProgram->hasAnswer(lastCommand); }

    void newGame();
    // Loads a game record into the seat engines (into the controller when
    // both seats are human) and reads the position back.
    void loadSGF(std::string file);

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
};
