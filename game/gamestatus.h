#pragma once
// What is happening now, in words for the player: whose turn it is and who
// holds the seat, an engine thinking (with its seconds once there are any),
// the referee counting, the move number, the stones each side has taken and
// the byo-yomi periods left; once the game has ended, its result.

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
    // The side to move in byo-yomi: "2 periods of 30 s left" ("1 period ...").
    std::string periods;
    // Both clocks, black's first, when a clock is set: "> Black 9:58" (its
    // clock runs), "White 0:27 (3)".
    std::vector<std::string> clocks;
    // The same for the caption: ">B 9:58, W 0:27 (3)".
    std::string clockCaption;

    // "Black has taken 2, White has taken 0".
    std::string captures() const;
    // The caption's part: "move 34, White (GNU Go) thinking", then
    // ", Black has taken 2, White has taken 0" once a stone has been taken,
    // and " · " and 'news' (what just happened) when there is any; empty once ended.
    std::string caption(const std::string& news = "") const;
    // The window's three short lines: the side (or the result in words once
    // ended); what it does (or 'result') and the move; what just happened
    // ('news'), else the periods left, else the captures.
    std::vector<std::string> lines(const std::string& result, const std::string& news = "") const;
};

// A result in words: "B+3.5" "Black wins by 3.5", "W+R" "Black resigned",
// "W+T" "White wins on time", "0" "A draw", empty "Result unknown".
std::string resultInWords(const std::string& result);

// The seats' names: "you" for a human (seat 0), the engines' for 1 to 3.
using SeatNames = std::array<std::string, 4>;

// At 'now' in the flow's time (GameFlow::now()), by default the flow's present.
GameStatus describe(const GameFlow& flow, const SeatNames& names);
GameStatus describe(const GameFlow& flow, const SeatNames& names, std::chrono::steady_clock::time_point now);
