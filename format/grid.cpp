/*
 * Divides each side of the quadrilateral into n strips, joins the strip middles of opposite sides
 * into n column and n row lines, and takes their crossings as the points. A second pass derives
 * each radius from the distance to the nearest neighbour, so it needs the whole grid placed and
 * rounded first. Corners that fail any check end in a GridError instead of a partial grid.
 */
#include "format/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace format {
namespace {

struct Line {  // a*x + b*y + c = 0
    double a, b, c;
};

Line through(double ax, double ay, double bx, double by) {
    // Both points satisfy the equation: (0,5) and (10,5) give a = 0, b = 10, c = -50, which is y =
    // 5.
    const double a = ay - by, b = bx - ax;
    return Line{a, b, -(a * ax + b * ay)};
}

std::string board(int n) { return "the " + std::to_string(n) + " x " + std::to_string(n) + " board"; }

// The nearest integer; a point that no 16-bit screen coordinate reaches
// (nearly parallel grid lines meet far away) is no board.
int toCoordinate(double v, int n) {
    const double r = v + 0.5;
    // Tested before the cast, which is undefined for a value no int can hold; the negated form
    // also refuses a NaN.
    if (!(r > -32769.0 && r < 32768.0)) throw GridError("put points of " + board(n) + " off any screen");
    return static_cast<int>(r);
}

}  // namespace

std::vector<GridPoint> gridPoints(const std::array<GridCorner, 4>& p, int n) {
    std::vector<Line> columns(n), rows(n);
    for (int i = 0; i < n; ++i) {
        // The lines sit in the middle of n equal strips.
        auto at = [&](double from, double to) { return from + (to - from) * (i + 0.5) / n; };
        auto along = [&](int from, int to) {
            return std::array<double, 2>{at(p[from].x, p[to].x), at(p[from].y, p[to].y)};
        };
        const auto c0 = along(0, 1), c1 = along(3, 2), r0 = along(1, 2), r1 = along(0, 3);
        columns[i] = through(c0[0], c0[1], c1[0], c1[1]);
        rows[i] = through(r0[0], r0[1], r1[0], r1[1]);
    }
    std::vector<GridPoint> grid(std::size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Line& l1 = columns[j];
            const Line& l2 = rows[i];
            const double d = l1.a * l2.b - l1.b * l2.a;
            // Zero means that the two lines are parallel or that one has collapsed to a point, so
            // there is no single crossing to divide out.
            if (d == 0) throw GridError("do not make a quadrilateral for " + board(n));
            GridPoint& g = grid[std::size_t(n) * i + j];
            g.x = toCoordinate((l1.b * l2.c - l2.b * l1.c) / d, n);
            g.y = toCoordinate((l2.a * l1.c - l1.a * l2.c) / d, n);
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            GridPoint& g = grid[std::size_t(n) * i + j];
            // Stays this large only when n is 1, where no neighbour lowers it and the radius ends
            // up as kMaxRadius.
            double c = 100000.0;
            auto neighbour = [&](int k) {
                const double dx = grid[k].x - g.x, dy = grid[k].y - g.y;
                c = std::min(c, std::sqrt(dx * dx + dy * dy));
            };
            if (i > 0) neighbour(n * (i - 1) + j);
            if (i < n - 1) neighbour(n * (i + 1) + j);
            if (j > 0) neighbour(n * i + j - 1);
            if (j < n - 1) neighbour(n * i + j + 1);
            // Two radii plus the gap of 3 fit in the distance: 20 gives 8.5, cut to 8, and 8 + 8 +
            // 3 is 19. A distance of 5 gives exactly 1, the smallest radius accepted.
            const double r = (c - 3.0) / 2.0;
            if (r < 1.0)
                throw GridError("put neighbouring points of " + board(n) + " under 5 pixels apart, too close for stones");
            g.radius = r < kMaxRadius ? static_cast<int>(r) : kMaxRadius;
        }
    return grid;
}

}  // namespace format
