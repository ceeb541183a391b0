#pragma once
// The board grid of the theme file, shared by the program and the theme
// tool so that pictures drawn for a board size land on the program's points
// to the pixel: from the four corners P0 to P3 (the outer edge of the
// playing area, half a line spacing beyond the outermost lines) the
// position and stone radius of every point of an n x n board.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace format {

struct GridCorner {
    int x = 0, y = 0;
};

struct GridPoint {
    int x = 0, y = 0, radius = 0;
};

// A stone is never larger than the largest picture a screen needs; a board
// of one point, which has no neighbour to bound it, gets this.
inline constexpr int kMaxRadius = 8192;

// Corners that make no board. what() completes "the board corners ...".
struct GridError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The points from the top row down, each row from the left. Throws GridError
// when the corners make no quadrilateral, put a point beyond 16-bit screen
// coordinates or put neighbouring points under 5 pixels apart (stones of no
// size). Each radius keeps neighbouring stones at least 3 pixels apart.
std::vector<GridPoint> gridPoints(const std::array<GridCorner, 4>& corners, int n);

inline const GridPoint& gridPoint(const std::vector<GridPoint>& grid, int n, int row, int col) {
    return grid[std::size_t(n - 1 - row) * n + col];
}

}  // namespace format
