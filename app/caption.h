#pragma once
// The window caption, made of parts in a fixed order so that none overwrites
// another: "Vorel", then those that are set, e.g.
// "Vorel: move 34, White (GNU Go) thinking · B 62% +3.5".

#include <string>

struct Caption {
    std::string status;    // what is happening now (GameStatus::caption)
    std::string result;    // "B+3.5", "result unknown" once the game has ended
    std::string clock;     // the clocks, where the window has no room to draw them
    std::string analysis;  // the analyst's view of the position
    std::string review;    // the whole-game analysis: its progress, or the loss of the move on screen

    std::string text() const;
};
