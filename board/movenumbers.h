#pragma once
// Move numbers on the stones: each stone still on the board that a move
// placed shows that move's number (passes count as moves), in white on a
// black stone and black on a white one, sized so that three digits fit
// inside the stone. The view's pixels under each number are kept, so taking
// the numbers away restores the board exactly: clear() before the board
// view draws the stones again.

#include <memory>
#include <string>
#include <vector>

#include "board/keptpixels.h"
#include "gametypes/board.h"
#include "gametypes/move.h"
#include "gfx/ttfont.h"

class Datafile;

enum class MoveNumbering { Off, LastTen, All };

// The settings' words for a numbering, "off", "last" and "all", and back;
// false for a word that is none of them.
const char* numberingWord(MoveNumbering numbering);
bool readNumbering(const std::string& word, MoveNumbering& numbering);
// Off, then the last ten, then all, then off again: the M key.
MoveNumbering nextNumbering(MoveNumbering numbering);

struct NumberedStone {
    Vertex point;
    int number;  // 1 for the first move
    bool black;
    // The last move's stone, which carries the marker: its number covers the
    // marker and takes the marker's colour, where the theme gives one.
    bool last = false;
};

// The stones of 'board' that carry a number: the latest move on each point
// whose stone is still of that move's colour, all of them or those of the
// last ten moves; the last move's own stone is marked 'last'.
std::vector<NumberedStone> numberedStones(const std::vector<Move>& moves, const Board& board, MoveNumbering numbering);

class MoveNumbers {
public:
    MoveNumbers(Datafile& view, unsigned char boardSize);
    ~MoveNumbers();
    MoveNumbers(const MoveNumbers&) = delete;
    MoveNumbers& operator=(const MoveNumbers&) = delete;

    // Shows these numbers in place of those shown.
    void show(const std::vector<NumberedStone>& stones);
    void clear();

private:
    struct Shown {
        NumberedStone stone;
        KeptPixels under;
    };
    Datafile& view;
    std::unique_ptr<TTFont> font;  // none without the label font: no numbers
    std::vector<Shown> shown;
};
