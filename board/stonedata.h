#pragma once
// The hand-made stone pictures of one special board size: for every point
// and colour a picture with its own screen position, and up to eight overlays
// laid over it by the colours of the four neighbours.

#include <SDL.h>

#include <array>
#include <memory>

#include "board/themepictures.h"
#include "format/theme.h"
#include "gametypes/vertex.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"

// The pictures belong to the StoneData's pool: points that store the same
// sprite share one surface.
struct Stone {
    const Surface* image = nullptr;
    Point pos;  // upper-left corner of image on the screen
    // 0 to 3: neighbour above, right, below, left is black; 4 to 7: white.
    std::array<const Surface*, 8> overlay{};

    Rect area() const { return Rect(pos.getX(), pos.getY(), image->width(), image->height()); }
};

class StoneData {
public:
    explicit StoneData(unsigned char n);

    // Takes the records of size n in file order, one after another: for
    // every point from the highest row down, the black stone's record and
    // then the white one's. A full board has all 2 n n of them.
    void add(const format::StoneRecord& r);
    bool full() const { return added == 2u * size * size; }
    unsigned char getSize() const { return size; }

    // The neighbour colours are Board colours, EMPTY off the board.
    Rect draw(Surface& target, const Vertex& v, bool black, unsigned char above, unsigned char right,
              unsigned char below, unsigned char left);
    Rect getStoneRect(const Vertex& v, bool black) const;
    // A disc in 'colour', or 'image' when there is one, centred on the black
    // stone's picture and kept inside it.
    Rect setMarker(Surface& target, const Vertex& v, const Color& colour, const Surface* image = nullptr);
    Vertex getVertex(const Point& p) const;
    // The distinct pictures held, fewer than the records' pictures where
    // points store the same sprite.
    std::size_t pictureCount() const { return pictures.pictures(); }
    const Stone& record(const Vertex& v, bool black) const;

private:
    SpritePool pictures;  // before the records, which point into it
    std::unique_ptr<Stone[]> records;
    unsigned char size;
    std::size_t added = 0;
};
