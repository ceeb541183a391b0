#pragma once
// Where the board lies on the screen: from four corner points P0 to P3 (any
// quadrilateral, the outer edge of the playing area) the position and stone
// radius of every point for the current size, and the grid drawn through
// them; or, for a special size, a ready-made picture of the lines.

#include <SDL.h>

#include <memory>

#include "format/grid.h"
#include "format/theme.h"
#include "gametypes/vertex.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"

class BoardLines {
public:
    static constexpr Sint16 MAXRADIUS = format::kMaxRadius;

    explicit BoardLines(const format::BoardLines& section);

    // The computed grid for n points a side (format::gridPoints). Stops with
    // a clear message when the corners make no board of that size.
    void setBoardSize(unsigned char n);
    // A special size: its lines picture.
    void setBoardSize(const format::Placed& lines, unsigned char n);

    Sint16 xPos(const Vertex& v) const;
    Sint16 yPos(const Vertex& v) const;
    Sint16 rad(const Vertex& v) const;

    // Draws the grid into 'area' and leaves target's clip rectangle on it.
    void draw(Surface& target, const Rect& area);

    unsigned char getSize() const { return size; }
    unsigned char getLineWidth() const { return lineWidth; }
    const Surface* getLines() const { return lines.get(); }

private:
    const Sint16* entry(const Vertex& v) const;

    std::unique_ptr<Sint16[]> dat;  // x, y, radius per point, highest row first
    unsigned char size = 0;
    Sint16 cornerX[4];
    Sint16 cornerY[4];
    Color lineColor;
    std::unique_ptr<Surface> lines;
    Point linesPos;
    unsigned char lineWidth = 0;
};
