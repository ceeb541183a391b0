#pragma once
// The program's board grid (format/grid.h) for the tool's own corners.

#include <vector>

#include "format/grid.h"
#include "model.h"

namespace theme {

using format::GridPoint;
using format::gridPoint;

// The points in the file's order: from the top row down, each row from the
// left. Corners that the program would stop on throw ThemeError.
std::vector<GridPoint> gridPoints(const std::array<Corner, 4>& corners, int n);

}  // namespace theme
