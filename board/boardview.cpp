// The board view: Datafile's operations that keep the off-screen picture in
// step with the game and collect the rectangle that changed.
//
//   setBoardSize        selects the grid or a size with hand-made pictures
//   repaint             the whole screen
//   updateBoard         redraws the points whose colour changed, moves the marker
//   updateVertex        one point, with the neighbours a removed stone uncovers
//   press/releaseButton the button panel
//   updateScreen        copies what changed to the screen
//   ownership discs     drawOwnership / removeOwnership

#include <algorithm>
#include <iostream>

#include "board/datafile.h"
#include "core/check.h"
#include "gametypes/board.h"

namespace {
// The colours of the four neighbours of v, EMPTY off the board.
struct Neighbours {
    unsigned char above = Board::EMPTY, below = Board::EMPTY, left = Board::EMPTY, right = Board::EMPTY;
};
}  // namespace

void Datafile::addToUpdate(const Rect& r) { updateRect = updateRect.unite(r); }

Rect Datafile::fullScreen() const { return Rect(0, 0, xRes, yRes); }

void Datafile::setBoardSize(unsigned char size) {
    shown = std::make_unique<Board>(size);
    lastMarked = Vertex();  // a point of the old board may lie off the new one
    boardSize = size;
    lastMarked = Vertex();  // a point of the board before, perhaps off this one
    if (getSpecialPos(size) != 0) std::cout << "  loading special board size " << int(size) << std::endl;
    selectSize(size);
}

void Datafile::selectSize(unsigned char size) {
    if (getSpecialPos(size) != 0) {
        readSpecialSize(size);
    } else {
        boardLines->setBoardSize(size);
        stones->setBoardSize(size);
    }
}

void Datafile::repaint() {
    const Rect all = fullScreen();
    background->draw(picture(), all);
    boardLines->draw(picture(), all);
    panel->draw(picture(), all);
    addToUpdate(all);
    const int n = shown->getSize();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            Vertex v(static_cast<unsigned char>(r), static_cast<unsigned char>(c));
            updateVertex(v, shown->getVertex(v));
        }
    if (lastMarked.isValid()) updateVertex(lastMarked, shown->getVertex(lastMarked), true);
}

void Datafile::updateBoard(const Board& board, const Vertex& last) {
    if (lastMarked.isValid()) updateVertex(lastMarked, shown->getVertex(lastMarked));
    const int n = shown->getSize();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            Vertex v(static_cast<unsigned char>(r), static_cast<unsigned char>(c));
            const Board::Colour now = board.getVertex(v);
            if (now == shown->getVertex(v)) continue;
            // Drawn while 'shown' still holds the old colour: a stone that
            // leaves needs to know what it was.
            updateVertex(v, now);
            shown->setVertex(v, now);
        }
    lastMarked = last;
    if (lastMarked.isValid()) updateVertex(lastMarked, shown->getVertex(lastMarked), true);
}

void Datafile::updateVertex(const Vertex& v, Board::Colour color, bool mark) {
    VOREL_CHECK((color == Board::EMPTY) || (color == Board::BLACK) || (color == Board::WHITE));
    VOREL_CHECK((v.row() < boardSize) && (v.col() < boardSize));
    const bool top = v.row() == 0, bottom = v.row() == boardSize - 1;
    const bool leftEdge = v.col() == 0, rightEdge = v.col() == boardSize - 1;

    if (color == Board::EMPTY) {
        const unsigned char was = shown->getVertex(v);
        if (was == Board::EMPTY) return;
        const Rect r = stones->getStoneRect(v, was == Board::BLACK);
        background->draw(picture(), r);
        boardLines->draw(picture(), r);
        // Empty before the neighbours are drawn again: their connectors
        // towards this point go with the stone.
        shown->setVertex(v, Board::EMPTY);
        // The repaint may have cut into neighbouring stones.
        const Vertex around[] = {top ? Vertex() : v.above(), bottom ? Vertex() : v.below(),
                                 leftEdge ? Vertex() : v.left(), rightEdge ? Vertex() : v.right()};
        for (const Vertex& n : around) {
            if (!n.isValid()) continue;
            const Board::Colour c = shown->getVertex(n);
            if (c != Board::EMPTY) updateVertex(n, c);
        }
        addToUpdate(r);
        return;
    }

    Neighbours nb;
    if (!top) nb.above = shown->getVertex(v.above());
    if (!bottom) nb.below = shown->getVertex(v.below());
    if (!leftEdge) nb.left = shown->getVertex(v.left());
    if (!rightEdge) nb.right = shown->getVertex(v.right());
    addToUpdate(stones->putStone(picture(), v, color == Board::BLACK, nb.above, nb.right, nb.below, nb.left));
    if (mark) stones->setMarker(picture(), v);  // inside the stone's rectangle
}

void Datafile::pressButton(unsigned char nr) { addToUpdate(panel->pressButton(picture(), nr)); }

void Datafile::releaseButton(unsigned char nr) {
    const Rect r = panel->getButtonImageRect(nr);
    background->draw(picture(), r);
    panel->draw(picture(), r);
    addToUpdate(r);
}

Rect Datafile::getUpdateRect() {
    Rect r = updateRect;
    updateRect = Rect::empty;
    return r;
}

Rect Datafile::updateScreen(ScreenSurface& screen) {
    const Rect dirty = getUpdateRect();
    if (dirty.isEmpty()) return dirty;
    picture().clearClipRect();
    picture().blit(screen, dirty, dirty.getUpperLeft());
    // Only what changed: SDL then uploads that rectangle, not the whole picture.
    screen.update(dirty);
    return dirty;
}

Surface* Datafile::getSurface() { return &picture(); }

Rect Datafile::getButtonRect(unsigned char nr) const { return panel->getButtonPushRect(nr); }

Vertex Datafile::getVertex(const Point& p) const { return stones->getVertex(p); }

void Datafile::drawEmptyBoard() {
    shown->clearBoard();
    const Rect all = fullScreen();
    background->draw(picture(), all);
    panel->draw(picture(), all);
    boardLines->draw(picture(), all);
    addToUpdate(all);
}

void Datafile::repaintArea(const Rect& area) {
    background->draw(picture(), area);
    boardLines->draw(picture(), area);
    panel->draw(picture(), area);
    addToUpdate(area);
}

namespace {

// The smallest rectangle around every button's picture.
Rect buttonsBounds(const Menu& panel, int width) {
    int left = width, right = 0, top = 1 << 16, bottom = 0;
    for (unsigned char nr = 0; nr < MAXBUTTONS; ++nr) {
        const Rect r = panel.getButtonImageRect(nr);
        left = std::min(left, int(r.getUpperLeft().getX()));
        right = std::max(right, int(r.getLowerRight().getX()));
        top = std::min(top, int(r.getUpperLeft().getY()));
        bottom = std::max(bottom, int(r.getLowerRight().getY()));
    }
    return left < right ? Rect(left, top, right - left, bottom - top) : Rect::empty;
}

// 'room' when it is clear of every point's picture (the corners' stones
// bound the board), else empty.
Rect clearOfBoard(const Rect& room, Stones& stones, unsigned char boardSize) {
    const unsigned char last = static_cast<unsigned char>(boardSize - 1);
    for (const Vertex& corner : {Vertex(0, 0), Vertex(0, last), Vertex(last, 0), Vertex(last, last)})
        for (bool black : {true, false}) {
            const Rect stone = stones.getStoneRect(corner, black);
            if (stone.getUpperLeft().getX() < room.getLowerRight().getX() &&
                room.getUpperLeft().getX() < stone.getLowerRight().getX() &&
                stone.getUpperLeft().getY() < room.getLowerRight().getY() &&
                room.getUpperLeft().getY() < stone.getLowerRight().getY())
                return Rect::empty;
        }
    return room;
}

}  // namespace

Rect Datafile::belowButtons() const {
    const Rect buttons = buttonsBounds(*panel, xRes);
    const int top = buttons.getLowerRight().getY() + 4;
    if (buttons.isEmpty() || top >= int(yRes)) return Rect::empty;
    return clearOfBoard(Rect(buttons.getUpperLeft().getX(), top, buttons.width(), int(yRes) - top), *stones, boardSize);
}

Rect Datafile::aboveButtons() const {
    const Rect buttons = buttonsBounds(*panel, xRes);
    const int bottom = buttons.getUpperLeft().getY() - 4;
    if (buttons.isEmpty() || bottom <= 0) return Rect::empty;
    return clearOfBoard(Rect(buttons.getUpperLeft().getX(), 0, buttons.width(), bottom), *stones, boardSize);
}

void Datafile::drawOwnership(const Board& owner) {
    // SDL blends by alpha with 255 opaque and 0 transparent: the layer starts
    // transparent and each disc is drawn half transparent.
    Surface layer(xRes, yRes, Pixelformat(32));
    layer.fill(Color(0, 0, 0, SDL_ALPHA_TRANSPARENT));
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r) {
            Vertex v(static_cast<unsigned char>(r), static_cast<unsigned char>(c));
            const unsigned char who = owner.getVertex(v);
            if (who == Board::EMPTY) continue;
            Color disc = who == Board::BLACK ? ownerBlack : ownerWhite;
            disc.setAlpha(128);
            Point centre;
            int radius;
            if (boardLines->getLines()) {
                // A size with hand-made pictures has no computed grid: its
                // stone pictures tell where the points are.
                const Rect r = stones->getStoneRect(v, true);
                centre = Point((r.getUpperLeft().getX() + r.getLowerRight().getX()) / 2,
                               (r.getUpperLeft().getY() + r.getLowerRight().getY()) / 2);
                radius = std::min(r.width(), r.height()) / 2;
            } else {
                centre = Point(boardLines->xPos(v), boardLines->yPos(v));
                radius = boardLines->rad(v);
            }
            layer.filledCircle(centre, static_cast<Uint16>(radius * 3 / 2), disc);
        }
    layer.setAlpha(SDL_ALPHA_OPAQUE);  // blend by each pixel's own alpha
    picture().clearClipRect();
    layer.blit(picture(), Point(0, 0));
    addToUpdate(fullScreen());
}

void Datafile::removeOwnership() { repaint(); }
