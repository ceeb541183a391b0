#pragma once
// The analyst's view of the position drawn over the board view: its
// candidate moves as discs on their empty points, the best one opaque and
// ringed, each labelled in the label font, and on request its ownership map,
// a half-transparent disc on every point sized by how sure it is.
//
// Each point's drawing stays inside a box around the point smaller than the
// spacing of the lines, and the view's pixels under the box are kept before
// it is drawn: taking a drawing away puts them back, so the board without
// analysis is the same picture, pixel for pixel. The board view must not
// change under a drawing: clear() first, then change the board.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gametypes/board.h"
#include "gametypes/vertex.h"
#include "gfx/surface.h"
#include "gfx/ttfont.h"

class Datafile;

struct AnalysisMark {
    AnalysisMark(Vertex at, std::string text, bool isBest, std::string below = "", int tier = -1)
        : point(at), label(std::move(text)), best(isBest), detail(std::move(below)), lossTier(tier) {}
    Vertex point;
    std::string label;  // "62", say; may be empty
    bool best = false;
    std::string detail;  // a second, smaller line under the label ("+3.5"); empty: none
    // How much the move loses against the best, as a ring: 0 little, 1 some,
    // 2 much, 3 most; -1 none.
    int lossTier = -1;
};

class AnalysisView {
public:
    // For a board of 'size' lines, which must be the view's.
    AnalysisView(Datafile& view, unsigned char size);
    ~AnalysisView();
    AnalysisView(const AnalysisView&) = delete;
    AnalysisView& operator=(const AnalysisView&) = delete;

    // Draws these marks on the points of 'board' that are empty, in black's
    // colours when 'blackToMove' and else white's, and, when 'ownership'
    // holds one value per point (index row * size + column, 1 black's for
    // sure, -1 white's), the ownership discs. Only points whose drawing
    // changed are drawn again.
    void show(const std::vector<AnalysisMark>& marks, const std::vector<float>& ownership, const Board& board,
              bool blackToMove);
    // Takes every drawing away.
    void clear();
    bool empty() const;

private:
    // What one point shows.
    struct Drawing {
        enum Kind { NOTHING, MARK, OWNER } kind = NOTHING;
        bool black = false;  // in black's colours
        bool best = false;
        int level = 0;       // an ownership disc's size, 1 to LEVELS
        std::string label;
        std::string detail;
        int lossTier = -1;
        bool operator==(const Drawing& o) const {
            return kind == o.kind && black == o.black && best == o.best && level == o.level && label == o.label &&
                   detail == o.detail && lossTier == o.lossTier;
        }
    };
    struct Cell {
        Drawing drawn;
        std::unique_ptr<Surface> under;  // the view's pixels under the box, while something is drawn
    };
    ::Point centre(const Vertex& v) const;
    Rect box(const Vertex& v) const;
    void restore(const Vertex& v, Cell& cell);
    void draw(const Vertex& v, Cell& cell, const Drawing& drawing);

    Datafile& view;
    unsigned char size;
    std::vector<Cell> cells;
    std::unique_ptr<TTFont> font;
    std::unique_ptr<TTFont> small;  // for labels of two lines
    int radius = 0;  // of a mark, the same at every point
};
