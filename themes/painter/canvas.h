#pragma once
// A picture being painted: colours in 0..1, each pixel opaque or transparent.
// Sprites have binary transparency, so soft edges are blended with the colour
// they will lie on before they are stored.

#include <string>
#include <vector>

namespace paint {

struct Colour {
    double r = 0, g = 0, b = 0;
};

inline Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour scale(const Colour& a, double f) { return {a.r * f, a.g * f, a.b * f}; }
Colour hex(unsigned rgb);

// How much of the pixel centred at distance d from a disc's centre the disc
// of radius r covers, 0 to 1.
double discCoverage(double d, double r);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w; }
    int height() const { return h; }
    void set(int x, int y, const Colour& c);  // makes the pixel opaque
    bool opaque(int x, int y) const { return solid[index(x, y)]; }
    const Colour& at(int x, int y) const { return pixels[index(x, y)]; }
    Colour average() const;
    void save(const std::string& path) const;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * w + x; }
    int w, h;
    std::vector<Colour> pixels;
    std::vector<bool> solid;
};

}  // namespace paint
