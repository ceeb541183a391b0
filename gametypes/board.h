#pragma once
// The colour of every point of a square board: a plain value, copied and
// compared as a whole.

#include <vector>

#include "gametypes/vertex.h"

// The sizes the program plays; the board model holds any up to the largest.
constexpr unsigned char MINBOARDSIZE = 5;
constexpr unsigned char MAXBOARDSIZE = 21;

class Board {
public:
    // Unscoped so that a colour still reads as Board::BLACK and converts to
    // the byte the board view and the engines' answers are compared with.
    enum Colour : unsigned char { EMPTY = 0, BLACK = 1, WHITE = 2 };

    // An empty board; a size above MAXBOARDSIZE stops the program.
    explicit Board(unsigned char sz);

    void clearBoard();
    unsigned char getSize() const { return size; }
    // Callers pass points inside the board only (checked).
    Colour getVertex(const Vertex& v) const;
    void setVertex(const Vertex& v, Colour val);

    friend bool operator==(const Board& a, const Board& b) { return a.size == b.size && a.points == b.points; }
    friend bool operator!=(const Board& a, const Board& b) { return !(a == b); }

private:
    std::vector<Colour> points;  // row r, column c at r * size + c
    unsigned char size;
};
