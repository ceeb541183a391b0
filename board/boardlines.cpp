#include "board/boardlines.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/filefields.h"
#include "core/check.h"

double min(double a, double b) { return a < b ? a : b; }

BoardLines::BoardLines(std::istream& in) {
    for (int i = 0; i < 4; ++i) {
        cornerX[i] = readS16(in);
        cornerY[i] = readS16(in);
    }
    lineColor = Color(in);
}

namespace {

struct Line {  // a*x + b*y + c = 0
    double a, b, c;
};

Line through(double ax, double ay, double bx, double by) {
    const double a = ay - by, b = bx - ax;
    return Line{a, b, -(a * ax + b * ay)};
}

// The nearest integer, as the grid stores it; a point that no 16-bit screen
// coordinate reaches (nearly parallel grid lines meet far away) is no board.
Sint16 toCoordinate(double v, unsigned char n) {
    const double r = v + 0.5;
    if (!(r > -32769.0 && r < 32768.0))
        vorel::fatal("the board corners of the graphics data file put points of the " +
                     std::to_string(n) + " x " + std::to_string(n) + " board off any screen");
    return static_cast<Sint16>(r);
}

}  // namespace

void BoardLines::setBoardSize(unsigned char n) {
    dat.reset();
    lines.reset();
    size = n;
    dat.reset(new Sint16[3 * n * n]);

    std::vector<Line> columns(n), rows(n);
    const double x0 = cornerX[0], y0 = cornerY[0], x1 = cornerX[1], y1 = cornerY[1];
    const double x2 = cornerX[2], y2 = cornerY[2], x3 = cornerX[3], y3 = cornerY[3];
    for (int i = 0; i < n; ++i) {
        // The lines sit in the middle of n equal strips.
        auto along = [&](double from, double to) { return from + (to - from) * (i + 0.5) / n; };
        columns[i] = through(along(x0, x1), along(y0, y1), along(x3, x2), along(y3, y2));
        rows[i] = through(along(x1, x2), along(y1, y2), along(x0, x3), along(y0, y3));
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Line& l1 = columns[j];
            const Line& l2 = rows[i];
            const double d = l1.a * l2.b - l1.b * l2.a;
            VOREL_CHECK(d != 0);
            Sint16* e = &dat[3 * (n * i + j)];
            e[0] = toCoordinate((l1.b * l2.c - l2.b * l1.c) / d, n);
            e[1] = toCoordinate((l2.a * l1.c - l1.a * l2.c) / d, n);
        }

    // Each radius keeps neighbouring stones at least 3 pixels apart.
    int smallest = 10000;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Sint16* e = &dat[3 * (n * i + j)];
            double c = 100000.0;
            auto neighbour = [&](int k) {
                const Sint16* o = &dat[3 * k];
                const double dx = o[0] - e[0], dy = o[1] - e[1];
                c = min(c, std::sqrt(dx * dx + dy * dy));
            };
            if (i > 0) neighbour(n * (i - 1) + j);
            if (i < n - 1) neighbour(n * (i + 1) + j);
            if (j > 0) neighbour(n * i + j - 1);
            if (j < n - 1) neighbour(n * i + j + 1);
            const double r = (c - 3.0) / 2.0;
            if (r < 1.0)
                vorel::fatal("the board corners of the graphics data file put neighbouring points of the " +
                             std::to_string(n) + " x " + std::to_string(n) +
                             " board under 5 pixels apart, too close for stones");
            e[2] = static_cast<Sint16>(r < MAXRADIUS ? r : MAXRADIUS);
            if (smallest > r) smallest = static_cast<int>(r);
        }
    lineWidth = static_cast<unsigned char>(smallest / 5);
    if (lineWidth == 0) lineWidth = 1;
}

void BoardLines::setBoardSize(std::istream& in, unsigned char n) {
    lines.reset();
    dat.reset();
    size = n;
    const int w = readU16(in);
    const int h = readU16(in);
    const Sint16 x = readS16(in);
    const Sint16 y = readS16(in);
    linesPos = Point(x, y);
    lines = readSprite(in, w, h);
}

const Sint16* BoardLines::entry(const Vertex& v) const {
    VOREL_CHECK(dat != NULL);
    VOREL_CHECK((v.row() < size) && (v.col() < size));
    return &dat[3 * ((size - 1 - v.row()) * size + v.col())];
}

Sint16 BoardLines::xPos(const Vertex& v) const { return entry(v)[0]; }
Sint16 BoardLines::yPos(const Vertex& v) const { return entry(v)[1]; }
Sint16 BoardLines::rad(const Vertex& v) const { return entry(v)[2]; }

void BoardLines::draw(Surface& target, const Rect& area) {
    VOREL_CHECK((dat != NULL) || (lines != NULL));
    target.setClipRect(area);
    if (lines) {
        lines->blit(target, linesPos);
        return;
    }
    // A grid line is lineWidth one-pixel lines side by side around the points.
    const int half = lineWidth >> 1;
    const unsigned char last = static_cast<unsigned char>(size - 1);
    for (unsigned char i = 0; i < size; ++i)
        for (int k = 0; k < lineWidth; ++k) {
            const Point dx(k - half, 0), dy(0, k - half);
            const Vertex top(last, i), bottom(0, i);
            target.line(Point(xPos(top), yPos(top)) + dx, Point(xPos(bottom), yPos(bottom)) + dx, lineColor);
            const Vertex first(static_cast<unsigned char>(last - i), 0), end(static_cast<unsigned char>(last - i), last);
            target.line(Point(xPos(first), yPos(first)) + dy, Point(xPos(end), yPos(end)) + dy, lineColor);
        }
}
