/*
 * Stores a picture as colours plus an opaque flag for each pixel and writes it out as a PNG.
 * Pixels become opaque through set() alone, and average() and save() take colours only from those.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "pngio.h"

namespace paint {

Colour hex(unsigned rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

// For r = 5 the cover is 1 up to d = 4.5, one half at 5 and 0 from 5.5.
double discCoverage(double d, double r) { return std::clamp(r + 0.5 - d, 0.0, 1.0); }

Canvas::Canvas(int width, int height) : w(width), h(height), pixels(std::size_t(w) * h), solid(pixels.size()) {}

// Points outside are dropped, so callers may paint across the edge.
void Canvas::set(int x, int y, const Colour& c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    pixels[index(x, y)] = c;
    solid[index(x, y)] = true;
}

Colour Canvas::average() const {
    Colour sum;
    double n = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (solid[i]) sum.r += pixels[i].r, sum.g += pixels[i].g, sum.b += pixels[i].b, ++n;
    // A canvas with nothing opaque averages to black instead of dividing by zero.
    return n ? scale(sum, 1 / n) : sum;
}

void Canvas::save(const std::string& path) const {
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::vector<theme::Rgba> out(pixels.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (solid[i]) out[i] = {byte(pixels[i].r), byte(pixels[i].g), byte(pixels[i].b), 255};
    theme::writePng(path, w, h, out);
}

}  // namespace paint
