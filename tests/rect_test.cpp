/*
 * Checks the geometry of points and rectangles: a rectangle runs from its upper left corner up to,
 * but not including, its lower right one. Expected results are mostly built from two corners,
 * because that form can also describe the inverted rectangles an intersection may give. The tests
 * go from comparing points to containment, then to union and intersection, and last to moving and
 * the exchange with SDL.
 */
#include "gfx/rect.h"

#include <gtest/gtest.h>

namespace {

Rect corners(int x0, int y0, int x1, int y1) { return Rect(Point(x0, y0), Point(x1, y1)); }

}  // namespace

// GoogleTest finds this by argument-dependent lookup in the namespace of Rect, so it has to stand
// outside the unnamed namespace, which is closed and reopened around it.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.getUpperLeft().getX() << ", " << r.getUpperLeft().getY() << ")-(" << r.getLowerRight().getX()
        << ", " << r.getLowerRight().getY() << ")";
}

namespace {

// The order is partial: for (0, 5) and (1, 2) one coordinate is smaller and the other larger, so
// all four comparisons are false. Code must not take !(a < b) to mean a >= b.
TEST(Point, ComparisonsAreComponentwise) {
    Point a(0, 5), b(1, 2);
    EXPECT_FALSE(a < b || a <= b || a > b || a >= b);
    EXPECT_FALSE(b < a || b <= a || b > a || b >= a);
    EXPECT_TRUE(Point(1, 1) < Point(2, 2));
    EXPECT_TRUE(Point(1, 1) <= Point(1, 2));
    EXPECT_EQ(Point(1, 2) + Point(10, 20), Point(11, 22));
    EXPECT_EQ(Point(1, 2) - Point(10, 20), Point(-9, -18));
}

TEST(Rect, SizeAndContainsExcludeTheLowerRightCorner) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getUpperLeft(), Point(10, 20));
    EXPECT_EQ(r.getLowerRight(), Point(40, 60));
    EXPECT_EQ(r.width(), 30);
    EXPECT_EQ(r.height(), 40);
    EXPECT_TRUE(r.contains(Point(10, 20)));
    EXPECT_TRUE(r.contains(Point(39, 59)));
    EXPECT_FALSE(r.contains(Point(40, 59)));
    EXPECT_FALSE(r.contains(Point(39, 60)));
    EXPECT_FALSE(r.contains(Point(9, 20)));
}

// Being empty is not the same as containing nothing: the thin rectangle has no width and holds no
// point, yet it is valid and not empty, and the invalid one is not empty either.
TEST(Rect, EmptyAndValid) {
    EXPECT_TRUE(Rect::empty.isEmpty());
    EXPECT_TRUE(Rect::empty.isValid());
    EXPECT_FALSE(Rect::invalid.isEmpty());
    EXPECT_FALSE(Rect::invalid.isValid());
    EXPECT_EQ(Rect::invalid, corners(0, 0, -1, -1));
    EXPECT_EQ(Rect(), Rect::empty);

    Rect thin(0, 0, 0, 5);
    EXPECT_TRUE(thin.isValid());
    EXPECT_FALSE(thin.isEmpty());
    EXPECT_FALSE(thin.contains(Point(0, 0)));
}

struct Combination {
    Rect a, b, united, intersected;
};

// The intersection takes the larger upper left and the smaller lower right: (0,0)-(10,10) with
// (20,5)-(30,15) gives (20,5)-(10,10), which is inverted and so invalid. Sharing an edge leaves a
// valid strip of no width, while meeting only at a corner gives Rect::invalid. An invalid operand
// makes both results invalid.
TEST(Rect, UniteAndIntersect) {
    const Combination cases[] = {
        // An empty rectangle adds nothing to a union, wherever its corner lies.
        {Rect::empty, Rect(1, 1, 2, 2), corners(1, 1, 3, 3), corners(1, 1, 0, 0)},
        {Rect(1, 1, 2, 2), Rect::empty, corners(1, 1, 3, 3), corners(1, 1, 0, 0)},
        {Rect(5, 5, 2, 2), Rect::invalid, Rect::invalid, Rect::invalid},
        {Rect::invalid, Rect(5, 5, 2, 2), Rect::invalid, Rect::invalid},
        {Rect(0, 0, 10, 10), Rect(20, 5, 10, 10), corners(0, 0, 30, 15), corners(20, 5, 10, 10)},
        {Rect(0, 0, 10, 10), Rect(10, 10, 5, 5), corners(0, 0, 15, 15), Rect::invalid},
        {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), corners(0, 0, 15, 10), corners(10, 0, 10, 5)},
        {Rect(0, 0, 10, 10), Rect(20, 20, 5, 5), corners(0, 0, 25, 25), corners(20, 20, 10, 10)},
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), corners(0, 0, 15, 15), corners(5, 5, 10, 10)},
    };
    for (const Combination& c : cases) {
        EXPECT_EQ(c.a.unite(c.b), c.united);
        EXPECT_EQ(c.a.intersect(c.b), c.intersected);
    }
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersect(Rect(10, 0, 5, 5)).isValid());
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersect(Rect(20, 20, 5, 5)).isValid());
}

// warp sets the upper left corner and translate shifts it, both keeping the size; resize keeps
// that corner, so (99, 2) with 3 by 4 ends at (102, 6).
TEST(Rect, MovingAndResizing) {
    Rect r(5, 5, 10, 10);
    r.warp(Point(100, 0));
    EXPECT_EQ(r, corners(100, 0, 110, 10));
    r.translate(Point(-1, 2));
    EXPECT_EQ(r, corners(99, 2, 109, 12));
    r.resize(3, 4);
    EXPECT_EQ(r, corners(99, 2, 102, 6));
}

// The negative x must survive both ways, as for a rectangle partly off the screen.
TEST(Rect, ToAndFromSDL) {
    SDL_Rect s = Rect(-3, 4, 10, 20).toSDL();
    EXPECT_EQ(s.x, -3);
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(s.w, 10);
    EXPECT_EQ(s.h, 20);
    EXPECT_EQ(Rect(s), Rect(-3, 4, 10, 20));
}

}  // namespace
