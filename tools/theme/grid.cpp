/*
 * Copies the tool's corners into the shared grid code's type and rethrows its GridError as a
 * ThemeError about the board corners.
 */
#include "grid.h"

namespace theme {

std::vector<GridPoint> gridPoints(const std::array<Corner, 4>& corners, int n) {
    std::array<format::GridCorner, 4> c;
    for (int i = 0; i < 4; ++i) c[i] = format::GridCorner{corners[i].x, corners[i].y};
    try {
        return format::gridPoints(c, n);
    } catch (const format::GridError& e) {
        throw ThemeError(std::string("the board corners ") + e.what());
    }
}

}  // namespace theme
