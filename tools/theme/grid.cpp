#include "grid.h"

#include <algorithm>
#include <cmath>

namespace theme {

namespace {

struct Line {
    double a, b, c;  // a x + b y + c = 0
};

Line through(double ax, double ay, double bx, double by) {
    const double a = ay - by, b = bx - ax;
    return {a, b, -(a * ax + b * ay)};
}

}  // namespace

// The same arithmetic as the program's, so that pictures drawn for a board
// size land on the program's points to the pixel.
std::vector<GridPoint> gridPoints(const std::array<Corner, 4>& p, int n) {
    std::vector<Line> columns, rows;
    for (int i = 0; i < n; ++i) {
        auto along = [&](int from, int to, bool x) {
            const double a = x ? p[from].x : p[from].y, b = x ? p[to].x : p[to].y;
            return a + (b - a) * (i + 0.5) / n;
        };
        columns.push_back(through(along(0, 1, true), along(0, 1, false), along(3, 2, true), along(3, 2, false)));
        rows.push_back(through(along(1, 2, true), along(1, 2, false), along(0, 3, true), along(0, 3, false)));
    }
    std::vector<GridPoint> grid(std::size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Line& l1 = columns[j];
            const Line& l2 = rows[i];
            const double d = l1.a * l2.b - l1.b * l2.a;
            if (d == 0) throw ThemeError("the board corners do not make a quadrilateral");
            GridPoint& g = grid[std::size_t(n) * i + j];
            g.x = static_cast<int>((l1.b * l2.c - l2.b * l1.c) / d + 0.5);
            g.y = static_cast<int>((l2.a * l1.c - l1.a * l2.c) / d + 0.5);
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            GridPoint& g = grid[std::size_t(n) * i + j];
            double c = 100000.0;
            auto to = [&](int k) {
                const double dx = grid[k].x - g.x, dy = grid[k].y - g.y;
                c = std::min(c, std::sqrt(dx * dx + dy * dy));
            };
            if (i > 0) to(n * (i - 1) + j);
            if (i < n - 1) to(n * (i + 1) + j);
            if (j > 0) to(n * i + j - 1);
            if (j < n - 1) to(n * i + j + 1);
            g.radius = static_cast<int>((c - 3.0) / 2.0);
        }
    return grid;
}

}  // namespace theme
