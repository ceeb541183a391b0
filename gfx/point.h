/*
 * Holds an x and y pair as a plain value; sums and differences work on a copy of the left operand
 * through the compound operators, and Rect builds its validity and containment tests on the
 * comparisons.
 */
#pragma once
// Integer screen coordinates. The comparisons are componentwise: a < b only
// when both x and y are smaller, so (0, 5) and (1, 2) are unordered.

class Point {
public:
    Point() : x(0), y(0) {}
    Point(int px, int py) : x(px), y(py) {}

    int getX() const { return x; }
    int getY() const { return y; }

    Point& operator+=(const Point& p) { x += p.x; y += p.y; return *this; }
    Point& operator-=(const Point& p) { x -= p.x; y -= p.y; return *this; }

    friend Point operator+(Point a, const Point& b) { return a += b; }
    friend Point operator-(Point a, const Point& b) { return a -= b; }
    friend bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Point& a, const Point& b) { return !(a == b); }
    friend bool operator<(const Point& a, const Point& b)  { return a.x <  b.x && a.y <  b.y; }
    // Not the same as < or ==: (0, 5) <= (0, 6) holds although neither of those does.
    friend bool operator<=(const Point& a, const Point& b) { return a.x <= b.x && a.y <= b.y; }
    friend bool operator>(const Point& a, const Point& b)  { return a.x >  b.x && a.y >  b.y; }
    friend bool operator>=(const Point& a, const Point& b) { return a.x >= b.x && a.y >= b.y; }

private:
    int x;
    int y;
};
