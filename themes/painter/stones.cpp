/*
 * Paints a stone, and the bridge between two stones, pixel by pixel as soft-edged shapes over a
 * ground colour. Both pictures take their radius and shadow offset from the same geometry and
 * their colours from the same shading, so a bridge matches the stones it joins. Pixels that
 * neither a shape nor its shadow reaches are left unset.
 */
#include "stones.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

// Light from the upper left, as on most Go boards drawn on screen.
struct Light {
    // Screen y grows downwards, so the negative y points up. The constructor scales the vector to
    // length 1, which lets a dot product with a unit normal serve as a cosine.
    double x = -0.45, y = -0.6, z = 0.66;
    Light() {
        const double n = std::sqrt(x * x + y * y + z * z);
        x /= n, y /= n, z /= n;
    }
};

// The stone's colour for a surface normal (nx, ny, nz).
Colour shade(bool black, double nx, double ny, double nz) {
    static const Light l;
    const double diffuse = std::max(0.0, nx * l.x + ny * l.y + nz * l.z);
    // Halfway between the light and a viewer straight above at (0, 0, 1): the highlight peaks
    // where the normal points this way, up and left of the centre.
    const double hx = l.x, hy = l.y, hz = l.z + 1, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double facing = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn);
    if (black) {
        const double v = 0.05 + 0.17 * diffuse + 0.5 * std::pow(facing, 22);
        return {v, v, v * 1.08};
    }
    const double v = 0.70 + 0.24 * diffuse + 0.10 * std::pow(facing, 40);
    return {v, v * 0.985, v * 0.95};
}

Colour shadowed(const Colour& ground, double amount) { return scale(ground, 1 - 0.42 * amount); }

struct Geometry {
    double r, sx, sy;  // radius and shadow offset
};

Geometry geometry(const StoneLook& look) {
    // The offset is at least one pixel, so small stones keep a visible shadow: radius 10 gives 0.6
    // and 0.8, both raised to 1.
    return {look.radius, std::max(1.0, 0.06 * look.radius), std::max(1.0, 0.08 * look.radius)};
}

}  // namespace

Canvas stonePicture(const StoneLook& look) {
    const int n = 2 * look.half + 1;
    const Geometry g = geometry(look);
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x - look.half, dy = y - look.half;
            const double d = std::hypot(dx, dy);
            const double stone = discCoverage(d, g.r);
            const double shadow = discCoverage(std::hypot(dx - g.sx, dy - g.sy), g.r);
            const Colour under = shadowed(look.ground, shadow);
            if (stone >= 0.2) {
                // Rim pixels can lie just beyond the radius, where the term under the root would
                // be negative; the normal then lies flat, with nz 0.
                const double nx = std::clamp(dx / g.r, -1.0, 1.0), ny = std::clamp(dy / g.r, -1.0, 1.0);
                const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                c.set(x, y, mix(under, shade(look.black, nx, ny, nz), stone));
            } else if (shadow > 0.1) {
                c.set(x, y, under);
            }
        }
    return c;
}

Canvas bridgeOverlay(const StoneLook& look, int dx, int dy, double distance) {
    const int n = 2 * look.half + 1;
    const Geometry g = geometry(look);
    const double w = 0.36 * g.r;  // half the bridge's width
    Canvas c(n, n);
    // Coverage of the bridge shape for a point in the bridge's own frame.
    auto bridge = [&](double px, double py) {
        // (dx, dy) must be a unit step along one axis; a diagonal would stretch both lengths. For
        // (1, 0) they are px and py.
        const double along = px * dx + py * dy, across = -px * dy + py * dx;
        if (along < 0 || along > distance) return 0.0;
        return std::clamp(w + 0.5 - std::abs(across), 0.0, 1.0);
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double px = x - look.half, py = y - look.half;
            const double own = std::hypot(px, py), other = std::hypot(px - distance * dx, py - distance * dy);
            const bool onStone = own < g.r + 0.5 || other < g.r + 0.5;
            // Only the outermost 1.5 pixels of each stone may be painted over, so that the bridge
            // covers their soft rims.
            if (own < g.r - 1.5 || other < g.r - 1.5) continue;  // the faces stay as they are
            const double body = bridge(px, py);
            const double shadow = bridge(px - g.sx, py - g.sy);
            // A cylinder between the stones, shaded like them.
            const double across = (-px * dy + py * dx) / (w + 0.5);
            // The limit of 0.8 keeps the sides from turning fully away: nz falls no lower than
            // 0.6, and the normal keeps length 1.
            const double a = std::clamp(across, -1.0, 1.0) * 0.8;
            const Colour face = shade(look.black, -dy * a, dx * a, std::sqrt(1 - a * a));
            if (onStone) {
                // Set unblended, because a stone's rim lies here and mixing in the ground colour
                // would leave a seam.
                if (body >= 0.5) c.set(x, y, face);
            } else if (body >= 0.2) {
                c.set(x, y, mix(shadowed(look.ground, shadow), face, body));
            } else if (shadow > 0.1) {
                c.set(x, y, shadowed(look.ground, shadow));
            }
        }
    return c;
}

}  // namespace paint
