/*
 * Draws stones and the last-move marker and maps screen positions back to points. While stone data
 * is set, these calls are handed to it; otherwise positions and radii come from the board lines.
 * The two setBoardSize overloads switch between these ways, and one must run before getVertex can
 * find a point, since the size starts at 0.
 */
#include "board/stones.h"

#include <cmath>

#include "board/themepictures.h"
#include "core/check.h"
#include "gfx/image.h"

Stones::Stones(const format::Stones& section, BoardLines* lines) : boardLines(lines) {
    // The black picture decides for both colours, so the drawing code tests only blackImage before
    // it uses either one.
    if (!section.black.empty()) {
        blackImage = newSprite(section.black);
        whiteImage = newSprite(section.white);
    } else {
        blackColor = themeColour(section.blackColor);
        whiteColor = themeColour(section.whiteColor);
    }
    if (!section.marker.empty())
        markerImage = newSprite(section.marker);
    else
        markerColor = themeColour(section.markerColor);
}

// Dropping the stone data is what returns drawing to the computed grid; if it stayed, the former
// special size would go on answering.
void Stones::setBoardSize(unsigned char n) {
    size = n;
    stoneData.reset();
}

void Stones::setBoardSize(std::unique_ptr<StoneData> data) {
    // Data that is only partly filled would leave null images for the drawing code to follow.
    VOREL_CHECK(data != nullptr && data->full());
    size = data->getSize();
    stoneData = std::move(data);
}

Point Stones::centre(const Vertex& v) const { return Point(boardLines->xPos(v), boardLines->yPos(v)); }

// Pictures of the stones section stand centred on the point, discs have the
// point's radius: either way putStone draws into exactly this rectangle.
Rect Stones::getStoneRect(const Vertex& v, bool black) {
    if (stoneData) return stoneData->getStoneRect(v, black);
    const Point c = centre(v);
    if (blackImage) {
        const Surface& image = black ? *blackImage : *whiteImage;
        const int w = image.width(), h = image.height();
        return Rect(c.getX() - w / 2, c.getY() - h / 2, w, h);
    }
    const int r = boardLines->rad(v);
    // The extra pixel is the centre itself: radius 10 covers 10 + 1 + 10 = 21 pixels each way.
    return Rect(c.getX() - r, c.getY() - r, 2 * r + 1, 2 * r + 1);
}

// The neighbour colours matter only to stone data, which picks overlays by them; at ordinary sizes
// they are ignored.
Rect Stones::putStone(Surface& target, const Vertex& v, bool black, unsigned char above, unsigned char right,
                      unsigned char below, unsigned char left) {
    target.clearClipRect();  // stones are never clipped
    if (stoneData) return stoneData->draw(target, v, black, above, right, below, left);
    const Rect r = getStoneRect(v, black);
    if (blackImage)
        (black ? *blackImage : *whiteImage).blit(target, r.getUpperLeft());
    else
        target.filledCircle(centre(v), static_cast<Uint16>(boardLines->rad(v)), black ? blackColor : whiteColor);
    return r;
}

Rect Stones::setMarker(Surface& target, const Vertex& v) {
    if (stoneData) return stoneData->setMarker(target, v, markerColor, markerImage.get());
    const Rect r = getStoneRect(v, true);
    const Point c = centre(v);
    target.setClipRect(r);  // the marker stays inside the stone
    if (markerImage)
        markerImage->blit(target, c - Point(markerImage->width() / 2, markerImage->height() / 2));
    else
        target.filledCircle(c, static_cast<Uint16>(boardLines->rad(v) / 4), markerColor);
    target.clearClipRect();
    return r;
}

Vertex Stones::getVertex(const Point& p) {
    if (stoneData) return stoneData->getVertex(p);
    for (unsigned char r = 0; r < size; ++r)
        for (unsigned char c = 0; c < size; ++c) {
            const Vertex v(r, c);
            const Sint16 dx = static_cast<Sint16>(boardLines->xPos(v) - p.getX());
            const Sint16 dy = static_cast<Sint16>(boardLines->yPos(v) - p.getY());
            // The distance must be strictly less than the radius: with radius 10 an offset of (6,
            // 8) is exactly 10 away and misses, while (5, 8) is about 9.4 away and hits.
            if (boardLines->rad(v) > std::sqrt(double(dx) * dx + double(dy) * dy)) return v;
        }
    return Vertex();
}
