#pragma once
// What is happening now, in words for the player: whose turn it is and who
// holds the seat, an engine thinking (with its seconds once there are any),
// the referee counting, the move number and the stones each side has taken.

#include <array>
#include <chrono>
#include <string>
#include <vector>

class GameFlow;

struct GameStatus {
    std::string side;   // "Black (you)", "White (GNU Go)"; empty while counting and once ended
    std::string doing;  // "to play", "thinking", "thinking 3 s", "counting"; empty once ended
    size_t move = 0;    // moves and passes played, to the position on screen
    // The moves of the line on screen while the game is reviewed ("move 37
    // of 180"), set by the window; else 0.
    size_t of = 0;
    int capturedByBlack = 0;
    int capturedByWhite = 0;
    // Both clocks, black's first, when a clock is set: "> Black 9:58" (its
    // clock runs), "White 0:27 (3)".
    std::vector<std::string> clocks;
    // The same for the caption: ">B 9:58, W 0:27 (3)".
    std::string clockCaption;

    // The caption's part: "move 34, White (GNU Go) thinking", then
    // ", captured B 2 W 0" once a stone has been taken; empty once ended.
    std::string caption() const;
    // The window's three short lines: the side; what it does (or 'result'
    // once ended) and the move; the captures.
    std::vector<std::string> lines(const std::string& result) const;
};

// The seats' names: "you" for a human (seat 0), the engines' for 1 to 3.
using SeatNames = std::array<std::string, 4>;

// At 'now' in the flow's time (GameFlow::now()), by default the flow's present.
GameStatus describe(const GameFlow& flow, const SeatNames& names);
GameStatus describe(const GameFlow& flow, const SeatNames& names, std::chrono::steady_clock::time_point now);
