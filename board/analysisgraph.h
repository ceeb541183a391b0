#pragma once
// The graph of a whole-game analysis in a room the theme leaves beside the
// board: black's win rate along the game (the top is black's sure win), black's score lead
// where the analyst gave one (the middle line is an even game, the top and
// bottom the largest lead of the game, 10 points at least), the moves that
// lost more than the mistake setting as red ticks at the top, and the position on
// screen as an upright line. It draws on a dark box of its own, so that
// every theme's pictures leave it readable.

#include <cstddef>
#include <optional>
#include <vector>

#include "gfx/point.h"
#include "gfx/rect.h"

class Datafile;

struct GraphPoints {
    std::vector<std::optional<float>> winrate;  // black's, percent, one per position of the line
    std::vector<std::optional<float>> score;    // black's lead in points, as long
    std::vector<bool> mistake;                  // the move to this position lost too much, as long
    size_t viewed = 0;                          // the position on screen
    bool operator==(const GraphPoints& o) const {
        return winrate == o.winrate && score == o.score && mistake == o.mistake && viewed == o.viewed;
    }
};

class AnalysisGraph {
public:
    // The smallest room a graph is drawn in: below it, none is.
    static constexpr int LEAST_WIDTH = 80, LEAST_HEIGHT = 40;

    // 'area' must hold no point of the board (Datafile::aboveButtons).
    AnalysisGraph(Datafile& view, const Rect& area);
    bool visible() const { return !area.isEmpty(); }
    // Draws these points where they differ from the last ones drawn.
    void show(const GraphPoints& points);
    // Gives the theme's pictures back.
    void hide();
    bool shown() const { return drawn.has_value(); }
    // The position of the line a point of the window picks, on the graph.
    std::optional<size_t> positionAt(const Point& p) const;

private:
    int xOf(size_t position) const;

    Datafile& view;
    Rect area;
    std::optional<GraphPoints> drawn;
};
