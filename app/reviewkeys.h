#pragma once
// The input that steps through a game: Left and Right one move back and
// forward, Page Up and Page Down ten, Home and End the start and the last
// move, the mouse wheel (SDL's buttons 4 and 5) over the board one back and
// one forward.

#include <SDL.h>

#include <cstddef>
#include <optional>

// The move to view after the input, from move 'viewed' of a line of 'last'
// moves (0: the start), kept within the line; none for input that does not step.
// 'overBoard' tells whether a wheel turn happened over the board.
std::optional<size_t> stepTarget(const SDL_Event& event, size_t viewed, size_t last, bool overBoard);
