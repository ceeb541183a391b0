#pragma once
// The colour of every point of a square board.

#include <memory>

#include "game/vertex.h"

constexpr unsigned char MAXBOARDSIZE = 21;

class Board {
public:
    static constexpr unsigned char EMPTY = 0;
    static constexpr unsigned char BLACK = 1;
    static constexpr unsigned char WHITE = 2;

    // An empty board; a size above MAXBOARDSIZE stops the program.
    explicit Board(unsigned char sz);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void clearBoard();
    unsigned char getSize() const { return size; }
    // Callers pass points inside the board only (checked) and the three colours.
    unsigned char getVertex(const Vertex& v) const;
    void setVertex(const Vertex& v, unsigned char val);

private:
    std::unique_ptr<unsigned char[]> points;  // row r, column c at r * size + c
    unsigned char size;
};
