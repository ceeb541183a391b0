#include <cmath>
#include <cstdint>

#include "bevel.h"
#include "board.h"
#include "painters.h"
#include "stones.h"

namespace paint {

namespace {

// What sets the default theme and its large sibling apart; everything else
// is the same look at another scale.
struct WoodLayout {
    std::array<theme::Corner, 4> corners;
    int tile;        // the wood tile's side
    int lineWidth;   // of the inner lines
    int labelPixels; // coordinates
};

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
Canvas wood(int side) {
    Canvas c(side, side);
    const Colour light = hex(0xe3b86e), dark = hex(0xc4904a);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double u = double(x) / side, v = double(y) / side;
            const double wave = 0.7 * noise(u * 2, v * 5, 2, 5) + 0.3 * noise(u * 4, v * 11, 4, 11);
            const double grain = 0.5 + 0.5 * std::sin(2 * M_PI * (11 * v + 0.9 * wave));
            const double fibre = noise(u * 16, v * 64, 16, 64);
            c.set(x, y, mix(light, dark, 0.4 * std::pow(grain, 4) + 0.25 * wave + 0.15 * fibre));
        }
    return c;
}

// Stones and bridges of one special size, named like "black9-up.png".
void stones(const std::string& dir, const Grid& grid, const Colour& ground) {
    // Wide enough for a bridge to reach the neighbour's edge.
    const int half = int(std::ceil(grid.spacing - grid.radius)) + 2;
    const struct { const char* name; int dx, dy; } directions[] = {{"up", 0, -1}, {"down", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
    for (bool black : {true, false}) {
        const std::string stem = dir + "/" + (black ? "black" : "white") + std::to_string(grid.n);
        const StoneLook look{half, double(grid.radius), black, ground};
        stonePicture(look).save(stem + ".png");
        for (const auto& d : directions) bridgeOverlay(look, d.dx, d.dy, grid.spacing).save(stem + "-" + d.name + ".png");
    }
}

void paintWood(const std::string& dir, const std::string& fontFile, const WoodLayout& layout) {
    const Canvas tile = wood(layout.tile);
    tile.save(dir + "/wood.png");
    const Font labels(fontFile, layout.labelPixels);
    const BoardLook look{layout.corners, kLine, tile.average(), layout.lineWidth, &labels};
    // The pictures for ordinary sizes fit the 19 x 19 grid.
    const int radius = Grid(look, 19).radius;
    for (bool black : {true, false})
        stonePicture({radius, double(radius), black, look.ground}).save(dir + "/" + (black ? "black" : "white") + ".png");
    for (int n : {9, 13, 19}) {
        linesPicture(look, n).save(dir + "/lines" + std::to_string(n) + ".png");
        stones(dir, Grid(look, n), look.ground);
    }
}

}  // namespace

void paintDefault(const std::string& dir, const std::string& fontFile) {
    paintWood(dir, fontFile, {{{{20, 20}, {580, 20}, {580, 580}, {20, 580}}}, 128, 2, 15});
}

// 1312 x 984: the default theme scaled by 1.64, which fits a 1920 x 1080
// screen with room for a title bar and a panel.
void paintLarge(const std::string& dir, const std::string& fontFile) {
    paintWood(dir, fontFile, {{{{32, 32}, {952, 32}, {952, 952}, {32, 952}}}, 210, 3, 25});
    paintBevelPanel(dir, fontFile, {1000, 118, 279, 92, 131, 3, 49, 2});
}

}  // namespace paint
