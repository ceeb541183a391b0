/*
 * Keeps the colours row after row in one array, which the constructor sizes and fills with EMPTY.
 */
#include "gametypes/board.h"

#include <algorithm>

#include "core/check.h"

Board::Board(unsigned char sz) : size(sz) {
    VOREL_CHECK(sz <= MAXBOARDSIZE);
    points.assign(std::size_t(size) * size, EMPTY);
}

void Board::clearBoard() { std::fill(points.begin(), points.end(), EMPTY); }

Board::Colour Board::getVertex(const Vertex& v) const {
    // The column needs its own check: on a 9x9 board, row 0, column 9 would otherwise reach row 1,
    // column 0.
    VOREL_CHECK(v.col() < size);
    VOREL_CHECK(v.row() < size);
    return points[v.row() * size + v.col()];
}

void Board::setVertex(const Vertex& v, Colour val) {
    VOREL_CHECK(v.col() < size);
    VOREL_CHECK(v.row() < size);
    VOREL_CHECK((val == EMPTY) || (val == BLACK) || (val == WHITE));
    points[v.row() * size + v.col()] = val;
}
