#pragma once
// Rectangles: the upper-left corner is inside, the lower-right corner is the
// first column and row outside. Width and height are plain differences.

#include <SDL.h>

#include "gfx/point.h"

class Rect {
public:
    static const Rect invalid;  // (0, 0)-(-1, -1): the result of combining with an invalid rectangle
    static const Rect empty;    // (0, 0)-(0, 0): the neutral start of a collected rectangle

    Rect() = default;
    Rect(int x, int y, int width, int height) : upperLeft(x, y), lowerRight(x + width, y + height) {}
    Rect(const Point& ul, const Point& lr) : upperLeft(ul), lowerRight(lr) {}
    explicit Rect(const SDL_Rect& r) : upperLeft(r.x, r.y), lowerRight(r.x + r.w, r.y + r.h) {}
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;
    virtual ~Rect() = default;

    Point getUpperLeft() const  { return upperLeft; }
    Point getLowerRight() const { return lowerRight; }
    int width() const           { return lowerRight.getX() - upperLeft.getX(); }
    int height() const          { return lowerRight.getY() - upperLeft.getY(); }
    bool isEmpty() const        { return upperLeft == lowerRight; }
    bool isValid() const        { return lowerRight >= upperLeft; }
    bool contains(const Point& p) const { return p >= upperLeft && p < lowerRight; }
    Point centre() const {
        return Point((upperLeft.getX() + lowerRight.getX()) / 2, (upperLeft.getY() + lowerRight.getY()) / 2);
    }

    virtual void translate(const Point& by);
    virtual void warp(const Point& to);
    virtual void resize(int width, int height);

    Rect unite(const Rect& r) const;
    Rect intersect(const Rect& r) const;
    SDL_Rect toSDL() const;

    friend bool operator==(const Rect& a, const Rect& b) {
        return a.upperLeft == b.upperLeft && a.lowerRight == b.lowerRight;
    }

private:
    Point upperLeft;
    Point lowerRight;
};
