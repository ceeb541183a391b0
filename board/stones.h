#pragma once
// Stones and the last-move marker: discs or pictures centred on the points
// of the computed grid at ordinary sizes, hand-made pictures with neighbour
// overlays at special sizes; and the point under a screen position.

#include <SDL.h>

#include <memory>

#include "board/boardlines.h"
#include "board/stonedata.h"
#include "format/theme.h"
#include "gametypes/vertex.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"

class Stones {
public:
    Stones(const format::Stones& section, BoardLines* lines);

    void setBoardSize(unsigned char n);                    // ordinary size
    void setBoardSize(std::unique_ptr<StoneData> data);    // special size: its stone data

    // The neighbour colours are Board colours, EMPTY off the board. Returns
    // the rectangle drawn into, which getStoneRect gives without drawing.
    Rect putStone(Surface& target, const Vertex& v, bool black, unsigned char above, unsigned char right,
                  unsigned char below, unsigned char left);
    Rect getStoneRect(const Vertex& v, bool black);
    // Draws the marker inside the stone's rectangle.
    Rect setMarker(Surface& target, const Vertex& v);
    Vertex getVertex(const Point& p);

    const Color& getBlackColor() const { return blackColor; }
    const Color& getWhiteColor() const { return whiteColor; }
    const Color& getMarkerColor() const { return markerColor; }
    const Surface* getBlackImage() const { return blackImage.get(); }
    const Surface* getMarkerImage() const { return markerImage.get(); }
    const StoneData* getStoneData() const { return stoneData.get(); }

private:
    Point centre(const Vertex& v) const;

    Color blackColor;
    Color whiteColor;
    std::unique_ptr<Surface> blackImage;  // null when the section gives colours
    std::unique_ptr<Surface> whiteImage;
    BoardLines* boardLines;               // not owned
    std::unique_ptr<StoneData> stoneData;  // only at special sizes
    unsigned char size = 0;
    Color markerColor;
    std::unique_ptr<Surface> markerImage;  // null when the section gives a colour
};
