/*
 * Computes the board's geometry and paints its lines, star points and coordinates into one
 * picture. Grid turns the look's corners into points, and linesPicture() draws on them in a fixed
 * order: lines first, then stars, which check for line pixels already there, then labels. Row 0 is
 * the bottom row, so the top of the picture is row n - 1. A label that does not fit ends the work
 * with an exception.
 */
#include "board.h"

#include <cmath>
#include <stdexcept>

namespace paint {

// The spacing and radius are read from 'points', which must therefore stay declared before them in
// Grid. A board of size 1 gets spacing 0 instead of a division by zero.
Grid::Grid(const BoardLook& look, int size)
    : n(size), points(theme::gridPoints(look.corners, size)),
      spacing(size > 1 ? double(points[size - 1].x - points[0].x) / (size - 1) : 0), radius(points[0].radius) {}

// For 19, d = 3, far = 15 and mid = 9 give nine points; 9 has d = 2, far = 6 and mid = 4 and gets
// five. Even sizes have no middle line and get the four corner points only, and boards under 7
// none.
std::vector<std::pair<int, int>> starPoints(int n) {
    const int d = n >= 13 ? 3 : 2, far = n - 1 - d, mid = n / 2;
    std::vector<std::pair<int, int>> stars;
    if (n < 7) return stars;
    for (int row : {d, far})
        for (int col : {d, far}) stars.emplace_back(row, col);
    if (n % 2 == 1) stars.emplace_back(mid, mid);
    if (n % 2 == 1 && n >= 15)
        for (auto p : {std::pair{d, mid}, {far, mid}, {mid, d}, {mid, far}}) stars.push_back(p);
    return stars;
}

// Column 7 gives H and column 8 gives J. Column 24 is Z, the last one with a letter.
std::string columnName(int col) { return std::string(1, char('A' + col + (col >= 8 ? 1 : 0))); }

namespace {

struct Box {
    int left, top, right, bottom;  // inclusive
};

// Paints the glyphs with their ink centred on (cx, cy); 'keepOut' is the
// stones' area, which no ink may touch, and the canvas's edge bounds it too.
void label(Canvas& c, const BoardLook& look, const std::string& text, int cx, int cy, const Box& keepOut, int n) {
    const Glyphs g = look.labels->render(text);
    // Centres the ink, not the glyph image: ink from 2 to 11 gives an offset of cx - 7 and so
    // covers cx - 5 to cx + 4.
    const int ox = cx - (g.left + g.right + 1) / 2, oy = cy - (g.top + g.bottom + 1) / 2;
    const int l = ox + g.left, t = oy + g.top, r = ox + g.right, b = oy + g.bottom;
    const bool inside = l >= 0 && t >= 0 && r < c.width() && b < c.height();
    // The ink is clear once it lies wholly on one side of the box; the comparisons are strict
    // because both boxes include their edges.
    const bool clear = r < keepOut.left || l > keepOut.right || b < keepOut.top || t > keepOut.bottom;
    if (!inside || !clear)
        throw std::runtime_error("the coordinate " + text + " of the " + std::to_string(n) + " x " + std::to_string(n) +
                                 " board does not fit its margin: a smaller label font or wider corners");
    for (int y = g.top; y <= g.bottom; ++y)
        for (int x = g.left; x <= g.right; ++x)
            if (g.at(x, y) > 0.15) c.set(ox + x, oy + y, mix(look.ground, look.line, g.at(x, y)));
}

}  // namespace

Canvas linesPicture(const BoardLook& look, int n) {
    const Grid grid(look, n);
    const theme::Corner first = look.corners[0];
    // Corners at 20 and 580 give 601 pixels, columns 0 to 600, with equal margins of 20.
    Canvas c(look.corners[1].x + first.x + 1, look.corners[3].y + first.y + 1);
    auto at = [&](int row, int col) { return grid.at(row, col); };
    const int inner = look.lineWidth, half = inner / 2;
    for (int i = 0; i < n; ++i) {
        const int width = (i == 0 || i == n - 1) ? inner + 1 : inner;
        const theme::GridPoint a = at(n - 1, i), b = at(0, i), l = at(i, 0), r = at(i, n - 1);
        // An inner width of 2 has half = 1 and covers offsets -1 and 0; the outer line, 3 wide,
        // covers -1 to 1.
        for (int k = -half; k < width - half; ++k) {
            for (int y = a.y - half; y <= b.y + half; ++y) c.set(a.x + k, y, look.line);
            for (int x = l.x - half; x <= r.x + half; ++x) c.set(x, l.y + k, look.line);
        }
    }
    const double starRadius = 0.11 * grid.radius + 2;
    // Coverage ends half a pixel beyond the radius, so this square holds the whole disc: a radius
    // of 4.9 gives a reach of 6.
    const int reach = int(starRadius) + 2;
    for (auto [row, col] : starPoints(n)) {
        const theme::GridPoint p = at(row, col);
        for (int y = -reach; y <= reach; ++y)
            for (int x = -reach; x <= reach; ++x) {
                const double cover = discCoverage(std::hypot(x, y), starRadius);
                // On a line the star keeps the full line colour, as blending with the ground there
                // would lighten the line around the star.
                if (cover > 0.2) c.set(p.x + x, p.y + y, c.opaque(p.x + x, p.y + y) ? look.line : mix(look.ground, look.line, cover));
            }
    }
    // Stones reach a radius from their point, their shadow one pixel more.
    const theme::GridPoint top = at(n - 1, 0), bottom = at(0, n - 1);
    const Box keepOut{top.x - grid.radius - 1, top.y - grid.radius - 1, bottom.x + grid.radius + 2, bottom.y + grid.radius + 2};
    const int left = first.x / 2, right = look.corners[1].x + first.x / 2;
    const int upper = first.y / 2, lower = look.corners[3].y + first.y / 2;
    for (int i = 0; i < n; ++i) {
        const std::string letter = columnName(i), number = std::to_string(i + 1);
        label(c, look, letter, at(0, i).x, upper, keepOut, n);
        label(c, look, letter, at(0, i).x, lower, keepOut, n);
        label(c, look, number, left, at(i, 0).y, keepOut, n);
        label(c, look, number, right, at(i, 0).y, keepOut, n);
    }
    return c;
}

}  // namespace paint
