#pragma once
// The whole-game analysis: the analyst reads every position of a line, one
// at a time, at a fixed number of visits, while the game stays where it is
// (Game::placeAnalyst). KataGo searches each position to its visit limit by
// "kata-search_analyze_cancellable" (its search that plays no move, with
// the limit set by "kata-set-param maxVisits" and put back afterwards);
// Leela Zero, which lacks it, streams "lz-analyze" until its candidates hold
// the visits, then is stopped. A search cut short (a move told to the
// analyst stops its stream) is done again.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/analysis.h"
#include "game/game.h"
#include "gametypes/move.h"
#include "gametypes/vertex.h"

// What the analyst made of one position, for black.
struct PositionEvaluation {
    double blackWinrate = 50;          // percent, 0 to 100
    std::optional<double> blackScore;  // black's lead in points (KataGo only)
    std::vector<Vertex> best;          // the best move, then the first moves of its line
};

// The evaluation a reading of the side to move gives; at most 'line' moves of the best line are kept.
PositionEvaluation evaluate(const AnalysisReading& reading, bool blackToMove, size_t line = 6);

// A position of the line: the moves from the start to it, and who is to move.
struct LinePosition {
    std::vector<Move> moves;
    bool blackToMove = true;
};

class GameAnalysis {
public:
    GameAnalysis(Game& game, unsigned char size, int visits);

    // Analyses the positions 'todo' lists, by their index in 'positions'. What is running is stopped first. False, with a
    // line on standard error the first time, when the analyst cannot do it
    // (none, the referee, or one that knows neither analysis command).
    bool start(std::vector<LinePosition> positions, std::vector<size_t> todo);
    // Stops at once; what is done stays done.
    void stop();
    bool running() const { return !todo.empty(); }
    // Positions left to analyse.
    size_t left() const { return todo.size(); }

    // One pass of the event loop: reads what has come and, when 'mayStart'
    // (the analyst is not wanted for a move), starts the next search. A
    // position that was finished, with its evaluation; a position left out
    // (a search that read nothing) is none, and left() is one less.
    struct Finished {
        size_t position;
        PositionEvaluation evaluation;
    };
    std::optional<Finished> step(bool mayStart);
    bool due() const;
    int descriptor() const;

private:
    bool searching() const { return analyst && analyst->streaming(); }
    void search();
    // The search's answer has ended: its last reading, or a redo.
    std::optional<Finished> ended();
    void finish();

    Game& game;
    GTP* analyst;
    unsigned char size;
    int visits;
    bool leelaZero = false;
    bool unable = false;          // told why it cannot analyse: not again
    bool started = false;         // a search runs on todo.front()
    int tries = 0;                // searches of todo.front() the engine ended short
    std::string oldVisits;        // KataGo's maxVisits before, put back at the end
    std::vector<LinePosition> positions;
    std::vector<size_t> todo;     // the positions still to analyse, the next first
    std::optional<AnalysisReading> latest;
    std::string line;
};
