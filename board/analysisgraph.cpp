/*
 * Draws a game's curves into the view's picture and maps a window point back to a position. The
 * points drawn last are kept in 'drawn': show() skips work when they are equal, xOf() takes its
 * scale from them, and positionAt() answers only while they are there. A room below the least size
 * becomes the empty rectangle, so show() draws nothing and the other calls find nothing to act on.
 */
#include "board/analysisgraph.h"

#include <algorithm>
#include <cmath>

#include "board/datafile.h"
#include "gfx/color.h"

namespace {

constexpr int INSET = 3;  // between the box's edge and the curves
constexpr int TICK = 6;   // a mistake's mark at the top

const Color BOX(32, 32, 36, SDL_ALPHA_OPAQUE);
const Color EVEN(96, 96, 104, SDL_ALPHA_OPAQUE);
const Color WINRATE(240, 240, 240, SDL_ALPHA_OPAQUE);
const Color SCORE(110, 180, 255, SDL_ALPHA_OPAQUE);
const Color MISTAKE(235, 70, 60, SDL_ALPHA_OPAQUE);
const Color VIEWED(255, 200, 40, SDL_ALPHA_OPAQUE);

}  // namespace

AnalysisGraph::AnalysisGraph(Datafile& v, const Rect& room) : view(v), area(room) {
    if (area.width() < LEAST_WIDTH || area.height() < LEAST_HEIGHT) area = Rect::empty;
}

// Spreads the positions evenly over the inner width: an area 107 wide leaves 100 pixels, so with
// 201 positions number 50 lies 25 pixels from the left. 'last' is at least 1, so a single position
// does not divide by zero.
int AnalysisGraph::xOf(size_t position) const {
    const size_t last = drawn && drawn->winrate.size() > 1 ? drawn->winrate.size() - 1 : 1;
    const int left = area.getUpperLeft().getX() + INSET, width = area.width() - 2 * INSET - 1;
    return left + int(std::lround(double(width) * double(std::min(position, last)) / double(last)));
}

void AnalysisGraph::show(const GraphPoints& points) {
    if (!visible() || (drawn && *drawn == points)) return;
    // Stored before any drawing, because xOf() reads the number of positions from it.
    drawn = points;
    Surface& picture = *view.getSurface();
    const Point ul = area.getUpperLeft();
    const Point lr(area.getLowerRight().getX() - 1, area.getLowerRight().getY() - 1);
    picture.bar(Rect(ul, lr), BOX);
    const int top = ul.getY() + INSET, bottom = lr.getY() - INSET;
    const auto yOf = [&](double fraction) {  // 0 the bottom, 1 the top
        return bottom - int(std::lround(std::clamp(fraction, 0.0, 1.0) * (bottom - top)));
    };
    picture.line(Point(ul.getX() + INSET, yOf(0.5)), Point(lr.getX() - INSET, yOf(0.5)), EVEN);
    const size_t n = points.winrate.size();
    for (size_t p = 0; p < n && p < points.mistake.size(); ++p)
        if (points.mistake[p]) picture.line(Point(xOf(p), top), Point(xOf(p), top + TICK), MISTAKE);
    if (n > 0) picture.line(Point(xOf(points.viewed), top), Point(xOf(points.viewed), bottom), VIEWED);
    float most = 10;
    for (const auto& s : points.score)
        if (s) most = std::max(most, std::fabs(*s));
    const auto curve = [&](const std::vector<std::optional<float>>& values, double scale, double offset,
                           const Color& colour) {
        std::optional<Point> before;
        for (size_t p = 0; p < values.size(); ++p) {
            if (!values[p]) {
                before.reset();  // a gap where a position is not analysed yet
                continue;
            }
            const Point at(xOf(p), yOf(*values[p] * scale + offset));
            // The first value after a gap is set as one pixel, so a lone analysed position still
            // shows.
            if (before) picture.line(*before, at, colour);
            else picture.putpixel(at, colour);
            before = at;
        }
    };
    // With 'most' at 10, a lead of 5 gives 0.75 of the height and -10 the bottom. The win rate
    // comes last and covers the score where they cross.
    curve(points.score, 0.5 / most, 0.5, SCORE);
    curve(points.winrate, 0.01, 0, WINRATE);
    view.addToUpdate(area);
}

void AnalysisGraph::hide() {
    if (!drawn) return;
    drawn.reset();
    view.repaintArea(area);
}

std::optional<size_t> AnalysisGraph::positionAt(const Point& p) const {
    if (!drawn || drawn->winrate.empty() || !area.contains(p)) return std::nullopt;
    size_t nearest = 0;
    // Strictly nearer, so of positions sharing a pixel column the earliest is picked.
    for (size_t n = 1; n < drawn->winrate.size(); ++n)
        if (std::abs(xOf(n) - p.getX()) < std::abs(xOf(nearest) - p.getX())) nearest = n;
    return nearest;
}
