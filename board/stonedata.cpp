/*
 * Keeps the stones of a special board size in one flat array, from which it draws and marks them
 * and finds the point under a screen position. add fills the array in file order, and record turns
 * a point and colour back into an index for the other methods. Fill it completely before drawing,
 * since an unfilled record has a null image.
 */
#include "board/stonedata.h"

#include "core/check.h"
#include "gametypes/board.h"

StoneData::StoneData(unsigned char n) : records(new Stone[2 * n * n]), size(n) {}

void StoneData::add(const format::StoneRecord& r) {
    VOREL_CHECK(!full());
    Stone& s = records[added++];
    s.pos = Point(r.stone.x, r.stone.y);
    s.image = pictures.get(r.stone.picture);
    for (int j = 0; j < 8; ++j)
        if (r.overlays[j]) s.overlay[j] = pictures.get(*r.overlays[j]);
}

// Rows are stored from the highest down, two records to a point. On a 9 x 9 board the black stone
// at row 8, column 0 has index 0, and the white one at row 0, column 0 has 2 * (8 * 9 + 0) + 1 =
// 145.
const Stone& StoneData::record(const Vertex& v, bool black) const {
    VOREL_CHECK((v.row() < size) && (v.col() < size));
    return records[2 * ((size - 1 - v.row()) * size + v.col()) + (black ? 0 : 1)];
}

Rect StoneData::draw(Surface& target, const Vertex& v, bool black, unsigned char above, unsigned char right,
                     unsigned char below, unsigned char left) {
    const Stone& s = record(v, black);
    s.image->blit(target, s.pos);
    const unsigned char neighbours[4] = {above, right, below, left};
    for (int j = 0; j < 8; ++j) {
        // Overlay j belongs to neighbour j % 4, so a white stone to the right selects overlay 5.
        const unsigned char colour = j < 4 ? Board::BLACK : Board::WHITE;
        if (neighbours[j % 4] == colour && s.overlay[j]) s.overlay[j]->blit(target, s.pos);
    }
    return s.area();
}

Rect StoneData::getStoneRect(const Vertex& v, bool black) const { return record(v, black).area(); }

Rect StoneData::setMarker(Surface& target, const Vertex& v, const Color& colour, const Surface* image) {
    const Stone& s = record(v, true);
    const Rect area = s.area();
    const Point centre = s.pos + Point(s.image->width() / 2, s.image->height() / 2);
    target.setClipRect(area);
    if (image) {
        image->blit(target, centre - Point(image->width() / 2, image->height() / 2));
    } else {
        // The shorter side sets the disc: a 30 x 24 picture gives radius 24 / 6 = 4.
        const int side = s.image->width() < s.image->height() ? s.image->width() : s.image->height();
        target.filledCircle(centre, static_cast<Uint16>(side / 6), colour);
    }
    target.clearClipRect();
    return area;
}

Vertex StoneData::getVertex(const Point& p) const {
    for (unsigned char r = 0; r < size; ++r)
        for (unsigned char c = 0; c < size; ++c) {
            const Stone& s = record(Vertex(r, c), true);
            const Point end = s.pos + Point(s.image->width(), s.image->height());
            // Every theme colour has alpha 0, so the whole picture area counts.
            if (p > s.pos && p < end && s.image->getpixel(p - s.pos).alpha() < 128) return Vertex(r, c);
        }
    return Vertex();
}
