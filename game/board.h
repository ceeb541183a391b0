#pragma once
// The colour of every point of a square board.

#include <memory>

#include "core/check.h"
#include "game/vertex.h"

constexpr unsigned char MAXBOARDSIZE = 21;

class Board {
public:
    static constexpr unsigned char EMPTY = 0;
    static constexpr unsigned char BLACK = 1;
    static constexpr unsigned char WHITE = 2;

    explicit Board(unsigned char sz) : size(sz) {
        VOREL_CHECK(sz <= MAXBOARDSIZE);
        points.reset(new unsigned char[size * size]);
        clearBoard();
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    void clearBoard() {
        for (int i = 0; i < size * size; ++i) points[i] = EMPTY;
    }
    unsigned char getSize() const { return size; }
    unsigned char getVertex(const Vertex& v) const {
        VOREL_CHECK(v.col() < size);
        VOREL_CHECK(v.row() < size);
        return points[v.row() * size + v.col()];
    }
    void setVertex(const Vertex& v, unsigned char val) {
        VOREL_CHECK(v.col() < size);
        VOREL_CHECK(v.row() < size);
        VOREL_CHECK((val == EMPTY) || (val == BLACK) || (val == WHITE));
        points[v.row() * size + v.col()] = val;
    }

private:
    std::unique_ptr<unsigned char[]> points;
    unsigned char size;
};
