/*
 * Keeps one of two descriptions of the board, a table of x, y and radius per point computed from
 * the four corners, or a ready-made picture of the lines. Each setBoardSize drops both before
 * storing its own, and one of them must run before draw. The position getters read the table, so
 * they work only after the computed form.
 */
#include "board/boardlines.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/themepictures.h"
#include "core/check.h"
#include "gfx/image.h"

BoardLines::BoardLines(const format::BoardLines& section) {
    for (int i = 0; i < 4; ++i) {
        cornerX[i] = section.corners[i].x;
        cornerY[i] = section.corners[i].y;
    }
    lineColor = themeColour(section.lineColor);
}

void BoardLines::setBoardSize(unsigned char n) {
    dat.reset();
    lines.reset();
    size = n;
    std::array<format::GridCorner, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = format::GridCorner{cornerX[i], cornerY[i]};
    std::vector<format::GridPoint> grid;
    try {
        grid = format::gridPoints(corners, n);
    } catch (const format::GridError& e) {
        vorel::fatal(std::string("the board corners of the graphics data file ") + e.what());
    }
    dat.reset(new Sint16[3 * n * n]);
    int smallest = format::kMaxRadius;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        dat[3 * k] = static_cast<Sint16>(grid[k].x);
        dat[3 * k + 1] = static_cast<Sint16>(grid[k].y);
        dat[3 * k + 2] = static_cast<Sint16>(grid[k].radius);
        // The smallest radius of the grid sets one line width for the whole board: 22 gives 4, and
        // 3 gives 0, raised to 1.
        smallest = std::min(smallest, grid[k].radius);
    }
    // A fifth of the smallest radius, at least 1 and at most what it is stored in.
    lineWidth = static_cast<unsigned char>(std::clamp(smallest / 5, 1, 255));
}

void BoardLines::setBoardSize(const format::Placed& picture, unsigned char n) {
    lines.reset();
    dat.reset();
    size = n;
    linesPos = Point(picture.x, picture.y);
    lines = newSprite(picture.picture);
}

const Sint16* BoardLines::entry(const Vertex& v) const {
    VOREL_CHECK(dat != NULL);
    VOREL_CHECK((v.row() < size) && (v.col() < size));
    // Rows are stored from the highest down, three values a point: with size 19, row 18, column 0
    // is at index 0 and row 0, column 0 at 3 * 18 * 19 = 1026.
    return &dat[3 * ((size - 1 - v.row()) * size + v.col())];
}

Sint16 BoardLines::xPos(const Vertex& v) const { return entry(v)[0]; }
Sint16 BoardLines::yPos(const Vertex& v) const { return entry(v)[1]; }
Sint16 BoardLines::rad(const Vertex& v) const { return entry(v)[2]; }

void BoardLines::draw(Surface& target, const Rect& area) {
    VOREL_CHECK((dat != NULL) || (lines != NULL));
    // Every line is drawn whole on each call; the clip keeps a partial repaint inside the area.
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
            // Width 3 gives offsets -1, 0, 1 and width 2 gives -1, 0; columns widen sideways, rows
            // up and down.
            const Point dx(k - half, 0), dy(0, k - half);
            const Vertex top(last, i), bottom(0, i);
            target.line(Point(xPos(top), yPos(top)) + dx, Point(xPos(bottom), yPos(bottom)) + dx, lineColor);
            const Vertex first(static_cast<unsigned char>(last - i), 0), end(static_cast<unsigned char>(last - i), last);
            target.line(Point(xPos(first), yPos(first)) + dy, Point(xPos(end), yPos(end)) + dy, lineColor);
        }
}
