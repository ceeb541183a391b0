/*
 * Moves, joins and cuts rectangles held as two corners. unite() and intersect() return invalid
 * once either operand is invalid, so that state carries through a chain of calls. toSDL() narrows
 * to 16-bit fields and expects values that fit.
 */
#include "gfx/rect.h"

#include <algorithm>

// Defined in this order on purpose: invalid is built before empty.
const Rect Rect::invalid(Point(0, 0), Point(-1, -1));
const Rect Rect::empty;

void Rect::translate(const Point& by) {
    upperLeft += by;
    lowerRight += by;
}

void Rect::warp(const Point& to) { translate(to - upperLeft); }

void Rect::resize(int w, int h) { lowerRight = upperLeft + Point(w, h); }

Rect Rect::unite(const Rect& r) const {
    if (!r.isValid() || !isValid()) return invalid;
    // An empty operand is passed over so that its corner does not count: empty united with (5,
    // 5)-(8, 8) gives just that, not (0, 0)-(8, 8).
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    return Rect(Point(std::min(upperLeft.getX(), r.upperLeft.getX()),
                      std::min(upperLeft.getY(), r.upperLeft.getY())),
                Point(std::max(lowerRight.getX(), r.lowerRight.getX()),
                      std::max(lowerRight.getY(), r.lowerRight.getY())));
}

Rect Rect::intersect(const Rect& r) const {
    if (!r.isValid() || !isValid()) return invalid;
    Rect candidate(Point(std::max(upperLeft.getX(), r.upperLeft.getX()),
                         std::max(upperLeft.getY(), r.upperLeft.getY())),
                   Point(std::min(lowerRight.getX(), r.lowerRight.getX()),
                         std::min(lowerRight.getY(), r.lowerRight.getY())));
    // Only coinciding corners are replaced here; rectangles lying apart give crossed corners, such
    // as (20, 0)-(10, 10), for which isValid() is false.
    return candidate.isEmpty() ? invalid : candidate;
}

SDL_Rect Rect::toSDL() const {
    SDL_Rect r;
    r.x = static_cast<Sint16>(upperLeft.getX());
    r.y = static_cast<Sint16>(upperLeft.getY());
    r.w = static_cast<Uint16>(width());
    r.h = static_cast<Uint16>(height());
    return r;
}
