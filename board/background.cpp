#include "board/background.h"

#include "board/themepictures.h"
#include "gfx/image.h"

Background::Background(const format::Background& section) {
    if (!section.tile.empty())
        tile = newImage(section.tile);
    else
        fillColor = themeColour(section.color);
}

void Background::draw(Surface& target, const Rect& area) {
    target.setClipRect(area);
    if (!tile) {
        target.bar(area, fillColor);
        return;
    }
    // The tile grid starts at the target's origin, so partial repaints join
    // the rest without seams; the first column and row are those that reach
    // the area, and the clip rectangle trims the rest. A tile is never empty
    // (the section gives a colour then), so both loops end.
    const int w = tile->width(), h = tile->height();
    const Point ul = area.getUpperLeft(), lr = area.getLowerRight();
    int x0 = 0, y = 0;
    while (x0 + w < ul.getX()) x0 += w;
    while (y + h < ul.getY()) y += h;
    do {
        int x = x0;
        do {
            tile->blit(target, Point(x, y));
            x += w;
        } while (x <= lr.getX());
        y += h;
    } while (y <= lr.getY());
}
