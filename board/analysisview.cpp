/*
 * Lays move marks and ownership discs over the board in the view's picture and takes them off
 * again. Each cell, at index row * size + col, remembers what is drawn on its point and the pixels
 * that were there before. show() works out the wanted drawing of each point, then restores and
 * redraws only those that differ. The saved pixels are as old as the drawing over them, so clear()
 * has to come before the board beneath is changed; a later restore would bring the old pixels
 * back.
 */
#include "board/analysisview.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "board/datafile.h"

namespace {

// Ownership discs come in this many sizes: finer steps would redraw the map
// at every reading for changes no one can see.
constexpr int LEVELS = 8;
// Below this certainty a point shows no disc.
constexpr float LEAST_OWNED = 0.5f / LEVELS;
constexpr Uint8 MARK_ALPHA = 150;
constexpr Uint8 OWNER_ALPHA = 140;
// The rings of the loss tiers: green, yellow, orange, red.
const Color LOSS_COLOURS[] = {Color(60, 190, 80, SDL_ALPHA_OPAQUE), Color(230, 210, 40, SDL_ALPHA_OPAQUE),
                              Color(240, 140, 30, SDL_ALPHA_OPAQUE), Color(220, 40, 40, SDL_ALPHA_OPAQUE)};

// Lays 'colour' over the disc with 'alpha' (255 opaque), pixel by pixel: the
// view has no alpha channel of its own.
void blendDisc(Surface& target, const Point& c, int radius, const Color& colour, Uint8 alpha) {
    const bool lock = target._mustlock();
    if (lock && !target._lock()) return;
    // The two weights add up to 255, so a channel cannot overflow: black at alpha 150 over a
    // channel of 255 gives 255 * 105 / 255 = 105.
    const int a = alpha, keep = 255 - alpha;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const Point p = c + Point(dx, dy);
            // A disc near the edge may reach past the picture; those pixels are neither read nor
            // written.
            if (p.getX() < 0 || p.getY() < 0 || p.getX() >= target.width() || p.getY() >= target.height()) continue;
            const Color was = target._getpixel(p);
            target._putpixel(p, Color(static_cast<Uint8>((was.red() * keep + colour.red() * a) / 255),
                                      static_cast<Uint8>((was.green() * keep + colour.green() * a) / 255),
                                      static_cast<Uint8>((was.blue() * keep + colour.blue() * a) / 255),
                                      SDL_ALPHA_OPAQUE));
        }
    if (lock) target._unlock();
}

void ring(Surface& target, const Point& c, int radius, const Color& colour) {
    const bool lock = target._mustlock();
    if (lock && !target._lock()) return;
    // A band two pixels wide: radius 10 takes squared distances from 65 to 100, so along an axis
    // the pixels 9 and 10 away from the centre.
    const int outer = radius * radius, inner = (radius - 2) * (radius - 2);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int d = dx * dx + dy * dy;
            if (d <= outer && d > inner) target._putpixel(c + Point(dx, dy), colour);
        }
    if (lock) target._unlock();
}

}  // namespace

// 'cells' is sized from the member 'size', which therefore has to stay declared before it in the
// class.
AnalysisView::AnalysisView(Datafile& v, unsigned char boardSize)
    : view(v), size(boardSize), cells(std::size_t(size) * size) {
    // Half the closest spacing of two points (the corners of a skewed board
    // differ), less a margin: no two boxes touch, so each point's pixels
    // under its box are the board's own.
    Stones& stones = view.getStones();
    const unsigned char last = static_cast<unsigned char>(size - 1);
    double spacing = 1e9;
    for (const Vertex& corner : {Vertex(0, 0), Vertex(0, last), Vertex(last, 0), Vertex(last, last)}) {
        const Point c = stones.getStoneRect(corner, true).centre();
        // The neighbours one step inwards along the row and the column; on a 19 x 19 board the
        // corner at column 18 is measured against column 17.
        const Vertex across(corner.row(), corner.col() == 0 ? 1 : last - 1);
        const Vertex up(corner.row() == 0 ? 1 : last - 1, corner.col());
        for (const Vertex& n : {across, up}) {
            const Point d = stones.getStoneRect(n, true).centre() - c;
            spacing = std::min(spacing, std::hypot(double(d.getX()), double(d.getY())));
        }
    }
    const Rect stone = stones.getStoneRect(Vertex(0, 0), true);
    // A spacing of 27 with stones at least as large gives radius 11 and a box 23 pixels wide,
    // which leaves 4 between neighbours.
    radius = std::max(2, int(std::min(spacing * 0.42, std::min(stone.width(), stone.height()) * 0.42)));
    // A theme without the label font shows marks without labels.
    if (!std::ifstream(view.getFontPath())) return;
    // Both fonts are set or neither is, so draw() tests only 'font' before using 'small'. Radius
    // 11 gives sizes 11 and 8.
    font = std::make_unique<TTFont>(view.getFontPath(), std::max(7, radius));
    small = std::make_unique<TTFont>(view.getFontPath(), std::max(6, radius * 3 / 4));
}

AnalysisView::~AnalysisView() = default;

::Point AnalysisView::centre(const Vertex& v) const { return view.getStones().getStoneRect(v, true).centre(); }

// The square around a disc, cut to the view: with radius 11 a centre at x = 5 gives columns 0 to
// 16. draw() and restore() both take it from here, so the saved pixels go back exactly where they
// came from.
Rect AnalysisView::box(const Vertex& v) const {
    const ::Point c = centre(v);
    return Rect(c.getX() - radius, c.getY() - radius, 2 * radius + 1, 2 * radius + 1)
        .intersect(Rect(0, 0, view.getXResolution(), view.getYResolution()));
}

void AnalysisView::show(const std::vector<AnalysisMark>& marks, const std::vector<float>& ownership,
                        const Board& board, bool blackToMove) {
    std::vector<Drawing> wanted(cells.size());
    // Ownership of any other length is ignored as a whole. Unlike marks, these discs are laid on
    // stones too.
    if (ownership.size() == cells.size())
        for (size_t i = 0; i < cells.size(); ++i) {
            const float owned = ownership[i];
            if (!(std::fabs(owned) >= LEAST_OWNED)) continue;  // NaN too
            wanted[i].kind = Drawing::OWNER;
            wanted[i].black = owned > 0;
            // Positive values are black's: -0.4 becomes a white disc of level 3, as 3.2 is
            // rounded. The clamp holds values beyond 1 at the top level.
            wanted[i].level = std::clamp(int(std::lround(std::fabs(owned) * LEVELS)), 1, LEVELS);
        }
    for (const AnalysisMark& mark : marks) {
        const Vertex& v = mark.point;
        // A mark never covers a stone, whatever the analyst names.
        if (!v.isValid() || v.row() >= size || v.col() >= size || board.getVertex(v) != Board::EMPTY) continue;
        Drawing& d = wanted[std::size_t(v.row()) * size + v.col()];
        // A mark replaces the ownership disc of its point, and a later mark an earlier one.
        // Starting afresh leaves no old level behind to upset the comparison below.
        d = Drawing();
        d.kind = Drawing::MARK;
        d.black = blackToMove;
        d.best = mark.best;
        d.label = mark.label;
        d.detail = mark.detail;
        d.lossTier = mark.lossTier;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (wanted[i] == cells[i].drawn) continue;
        const Vertex v(static_cast<unsigned char>(i / size), static_cast<unsigned char>(i % size));
        // The old drawing goes first; otherwise draw() would save its pixels as if they were the
        // board's.
        restore(v, cells[i]);
        if (wanted[i].kind != Drawing::NOTHING) draw(v, cells[i], wanted[i]);
    }
}

void AnalysisView::clear() {
    for (size_t i = 0; i < cells.size(); ++i)
        restore(Vertex(static_cast<unsigned char>(i / size), static_cast<unsigned char>(i % size)), cells[i]);
}

bool AnalysisView::empty() const {
    return std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.drawn.kind == Drawing::NOTHING; });
}

// 'under' is held just while something is drawn, so untouched points return at once and clear()
// may be called repeatedly.
void AnalysisView::restore(const Vertex& v, Cell& cell) {
    if (!cell.under) return;
    Surface& picture = *view.getSurface();
    // A clip rectangle left on the picture would cut the copy short.
    picture.clearClipRect();
    const Rect r = box(v);
    cell.under->blit(picture, r.getUpperLeft());
    view.addToUpdate(r);
    cell.under.reset();
    cell.drawn = Drawing();
}

void AnalysisView::draw(const Vertex& v, Cell& cell, const Drawing& drawing) {
    Surface& picture = *view.getSurface();
    picture.clearClipRect();
    const Rect r = box(v);
    // Made in the picture's own format, and filled before anything is drawn on the point.
    cell.under = std::make_unique<Surface>(r.width(), r.height(), *picture.getFormat());
    picture.blit(*cell.under, r, ::Point(0, 0));
    cell.drawn = drawing;
    const Color& own = drawing.black ? view.getOwnerBlack() : view.getOwnerWhite();
    const Color& other = drawing.black ? view.getOwnerWhite() : view.getOwnerBlack();
    const ::Point c = centre(v);
    // Keeps a label wider than the box inside it; pixels outside are not saved, so restore() could
    // not remove them.
    picture.setClipRect(r);
    if (drawing.kind == Drawing::OWNER) {
        // The disc's area, not its radius, grows with the certainty.
        const double share = std::sqrt(double(drawing.level) / LEVELS);
        // Level 2 of 8 is a quarter of the area, so half the radius: 5 pixels where the full
        // radius is 11.
        blendDisc(picture, c, std::max(1, int(radius * share)), own, OWNER_ALPHA);
    } else {
        blendDisc(picture, c, radius, own, drawing.best ? SDL_ALPHA_OPAQUE : MARK_ALPHA);
        // The theme's last-move colour rings the best move, where it has one.
        if (drawing.best) ring(picture, c, radius, view.getStones().getMarkerImage() ? other : view.getStones().getMarkerColor());
        else if (drawing.lossTier >= 0) ring(picture, c, radius, LOSS_COLOURS[std::min(drawing.lossTier, 3)]);
        // One line in the larger font without a detail, two in the smaller with one. A detail
        // without a label is not shown.
        if (font && !drawing.label.empty() && drawing.detail.empty()) {
            picture.text(c, drawing.label, other, *font, 0, 0);
        } else if (font && !drawing.label.empty()) {
            const int half = small->lineSkip() / 2;
            picture.text(c - ::Point(0, half - 1), drawing.label, other, *small, 0, 0);
            picture.text(c + ::Point(0, half - 1), drawing.detail, other, *small, 0, 0);
        }
    }
    picture.clearClipRect();
    view.addToUpdate(r);
}
