// The board view: Datafile's operations that keep the off-screen picture in
// step with the game and collect the rectangle that changed.
//
//   setBoardSize        selects the grid or a size with hand-made pictures
//   repaint             the whole screen
//   updateBoard         redraws the points whose colour changed, moves the marker
//   updateVertex        one point, with the neighbours a removed stone uncovers
//   press/releaseButton the button panel
//   updateScreen        copies what changed to the screen
//   the count           drawOwnership (territory squares, dead stones faded) / removeOwnership

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "board/datafile.h"
#include "board/keptpixels.h"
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
    fadeDeadStones(owner);
    picture().clearClipRect();
    for (unsigned char r = 0; r < boardSize; ++r)
        for (unsigned char c = 0; c < boardSize; ++c) {
            const Vertex v(r, c);
            const Board::Colour who = owner.getVertex(v);
            if (who == Board::EMPTY) continue;
            const Rect area = stones->getStoneRect(v, true);
            const int side = std::max(3, std::min(area.width(), area.height()) * 2 / 5);
            const Point corner = area.centre() - Point(side / 2, side / 2);
            picture().bar(Rect(corner, corner + Point(side - 1, side - 1)), who == Board::BLACK ? ownerBlack : ownerWhite);
            addToUpdate(area);
        }
}

void Datafile::fadeDeadStones(const Board& owner) {
    // A stone on a point the other side owns is dead.
    std::vector<std::pair<Vertex, Board::Colour>> dead;
    for (unsigned char r = 0; r < boardSize; ++r)
        for (unsigned char c = 0; c < boardSize; ++c) {
            const Vertex v(r, c);
            const Board::Colour stone = shown->getVertex(v), who = owner.getVertex(v);
            if (stone != Board::EMPTY && who != Board::EMPTY && who != stone) dead.emplace_back(v, stone);
        }
    if (dead.empty()) return;
    KeptPixels withStones;
    withStones.keep(picture(), fullScreen());
    // The board without them, as captures draw it (a neighbour taken off
    // first is not drawn back), then the stones laid over it half
    // transparent: every other pixel stays exactly as it was.
    for (const auto& [v, stone] : dead) updateVertex(v, Board::EMPTY);
    withStones.blendOver(picture(), 128);
    // The stones are still on the board: a new game or a take back draws from 'shown'.
    for (const auto& [v, stone] : dead) shown->setVertex(v, stone);
    addToUpdate(fullScreen());
}

void Datafile::removeOwnership() { repaint(); }
