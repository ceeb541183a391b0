#include "board/pointerstone.h"

#include "board/datafile.h"

void PointerStone::show(const Vertex& v, bool blackStone) {
    if (v == point && (!v.isValid() || blackStone == black)) return;
    clear();
    if (!v.isValid()) return;
    point = v;
    black = blackStone;
    Surface& picture = *view.getSurface();
    Stones& stones = view.getStones();
    under.keep(picture, stones.getStoneRect(v, black));
    // The theme's own stone, drawn and then mixed with the board it covers:
    // pixels the stone leaves alone stay exactly as they were.
    stones.putStone(picture, v, black, Board::EMPTY, Board::EMPTY, Board::EMPTY, Board::EMPTY);
    under.blendOver(picture, ALPHA);
    view.addToUpdate(under.area());
}

void PointerStone::clear() {
    view.addToUpdate(under.restore(*view.getSurface()));
    point = Vertex();
}
