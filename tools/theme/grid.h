#pragma once
// Where the program puts the points of an n x n board: the corners are the
// board's outer edge, half a line spacing beyond the outermost lines.

#include <vector>

#include "model.h"

namespace theme {

struct GridPoint {
    int x = 0, y = 0, radius = 0;
};

// The points in the file's order: from the top row down, each row from the left.
std::vector<GridPoint> gridPoints(const std::array<Corner, 4>& corners, int n);

inline const GridPoint& gridPoint(const std::vector<GridPoint>& grid, int n, int row, int col) {
    return grid[std::size_t(n - 1 - row) * n + col];
}

}  // namespace theme
