#pragma once
// The hand-made boards of the painted themes: the lines picture of a special
// size, with thicker outer lines, star points and coordinates in the margin,
// and the stone pictures for it. Positions come from the same grid the
// program computes from the theme's corners.

#include <array>
#include <string>
#include <vector>

#include "canvas.h"
#include "grid.h"
#include "text.h"

namespace paint {

struct BoardLook {
    std::array<theme::Corner, 4> corners;  // as in the manifest's "board"
    Colour line;                            // lines, star points, coordinates
    Colour ground;                          // what soft edges are blended with
    int lineWidth;                          // of the inner lines; outer ones are 1 wider
    const Font* labels;
};

// The points of an n x n board under the look's corners, and their spacing.
struct Grid {
    Grid(const BoardLook& look, int n);
    const theme::GridPoint& at(int row, int col) const { return theme::gridPoint(points, n, row, col); }
    int n;
    std::vector<theme::GridPoint> points;
    double spacing;
    int radius;  // of the stones at every point
};

// The lines picture for "lines_at" [0, 0]: it reaches from the screen's
// corner to as far beyond the board as the board lies from that corner, so
// that the margins on all four sides hold the coordinates. Throws when a
// label would not fit between the picture's edge and the stones.
Canvas linesPicture(const BoardLook& look, int n);

// The usual star points: the 3rd line on small boards, the 4th from 13 up,
// the centre of odd boards and, from 15 up, the middles of the sides.
std::vector<std::pair<int, int>> starPoints(int n);

// Column letters A to T without I, rows from 1.
std::string columnName(int col);

}  // namespace paint
