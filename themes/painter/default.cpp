#include <cmath>
#include <cstdint>

#include "grid.h"
#include "painters.h"
#include "stones.h"

namespace paint {

namespace {

const std::array<theme::Corner, 4> kCorners = {{{20, 20}, {580, 20}, {580, 580}, {20, 580}}};
constexpr int kTile = 128;
const Colour kLine = hex(0x24160a);

// Value noise on a lattice that wraps around every px cells across and py
// cells down, so that the tile joins itself seamlessly.
double noise(double x, double y, int px, int py) {
    auto hash = [px, py](int i, int j) {
        std::uint32_t h = std::uint32_t((i % px + px) % px) * 73856093u ^ std::uint32_t((j % py + py) % py) * 19349663u;
        h ^= h >> 13, h *= 0x5bd1e995u, h ^= h >> 15;
        return (h & 0xFFFF) / 65535.0;
    };
    const int i = int(std::floor(x)), j = int(std::floor(y));
    const double fx = x - i, fy = y - j;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hash(i, j) + (hash(i + 1, j) - hash(i, j)) * sx;
    const double bottom = hash(i, j + 1) + (hash(i + 1, j + 1) - hash(i, j + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Pale kaya with long, gently waving grain.
Canvas wood() {
    Canvas c(kTile, kTile);
    const Colour light = hex(0xe3b86e), dark = hex(0xc4904a);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const double u = double(x) / kTile, v = double(y) / kTile;
            const double wave = 0.7 * noise(u * 2, v * 5, 2, 5) + 0.3 * noise(u * 4, v * 11, 4, 11);
            const double grain = 0.5 + 0.5 * std::sin(2 * M_PI * (11 * v + 0.9 * wave));
            const double fibre = noise(u * 16, v * 64, 16, 64);
            c.set(x, y, mix(light, dark, 0.4 * std::pow(grain, 4) + 0.25 * wave + 0.15 * fibre));
        }
    return c;
}

// The lines of one special size, with thicker outer lines and star points.
void lines(const std::string& file, int size, const std::vector<std::pair<int, int>>& stars, const Colour& ground) {
    const std::vector<theme::GridPoint> grid = theme::gridPoints(kCorners, size);
    const int x0 = kCorners[0].x, y0 = kCorners[0].y;
    Canvas c(kCorners[1].x - x0 + 1, kCorners[3].y - y0 + 1);
    auto at = [&](int row, int col) { return theme::gridPoint(grid, size, row, col); };
    for (int i = 0; i < size; ++i) {
        const int width = (i == 0 || i == size - 1) ? 3 : 2;
        const theme::GridPoint a = at(size - 1, i), b = at(0, i), l = at(i, 0), r = at(i, size - 1);
        for (int k = -1; k < width - 1; ++k) {
            for (int y = a.y - 1; y <= b.y + 1; ++y) c.set(a.x + k - x0, y - y0, kLine);
            for (int x = l.x - 1; x <= r.x + 1; ++x) c.set(x - x0, l.y + k - y0, kLine);
        }
    }
    const double starRadius = 0.09 * at(0, 0).radius + 1.8;
    for (auto [row, col] : stars) {
        const theme::GridPoint p = at(row, col);
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) {
                const double cover = discCoverage(std::hypot(x, y), starRadius);
                if (cover > 0.2) c.set(p.x + x - x0, p.y + y - y0, c.opaque(p.x + x - x0, p.y + y - y0) ? kLine : mix(ground, kLine, cover));
            }
    }
    c.save(file);
}

// Stones and bridges of one special size, named like "black9-up.png".
void stones(const std::string& dir, int size, const Colour& ground) {
    const std::vector<theme::GridPoint> grid = theme::gridPoints(kCorners, size);
    const double spacing = double(grid[size - 1].x - grid[0].x) / (size - 1);
    const int radius = grid[0].radius;
    // Wide enough for a bridge to reach the neighbour's edge.
    const int half = int(std::ceil(spacing - radius)) + 2;
    const struct { const char* name; int dx, dy; } directions[] = {{"up", 0, -1}, {"down", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
    for (bool black : {true, false}) {
        const std::string stem = dir + "/" + (black ? "black" : "white") + std::to_string(size);
        const StoneLook look{half, double(radius), black, ground};
        stonePicture(look).save(stem + ".png");
        for (const auto& d : directions) bridgeOverlay(look, d.dx, d.dy, spacing).save(stem + "-" + d.name + ".png");
    }
}

}  // namespace

void paintDefault(const std::string& dir) {
    const Canvas tile = wood();
    tile.save(dir + "/wood.png");
    const Colour ground = tile.average();
    // The pictures for ordinary sizes fit the 19 x 19 grid (radius 13).
    for (bool black : {true, false})
        stonePicture({13, 13, black, ground}).save(dir + "/" + (black ? "black" : "white") + ".png");
    lines(dir + "/lines9.png", 9, {{2, 2}, {2, 6}, {6, 2}, {6, 6}, {4, 4}}, ground);
    lines(dir + "/lines13.png", 13, {{3, 3}, {3, 9}, {9, 3}, {9, 9}, {6, 6}}, ground);
    stones(dir, 9, ground);
    stones(dir, 13, ground);
}

}  // namespace paint
