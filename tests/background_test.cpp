/*
 * Draws a Background onto a blank view and reads every pixel back, once with a plain colour and
 * once with a tile. Pixels outside the area must keep the ground colour, so painting too much
 * fails just as painting too little does. The colour mode is set before the section is built,
 * because the section's pixels are made for that mode.
 */
#include "board/background.h"

#include <gtest/gtest.h>

#include "gfx/image.h"
#include "theme_fixtures.h"

namespace {

using theme::testColour;

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

const Color kGround(1, 1, 1, 0);

Surface blankView(int w, int h) {
    Surface s(w, h, Pixelformat(32));
    s.fill(kGround);
    return s;
}

TEST(Background, PlainColourFillsExactlyTheArea) {
    for (bool trueColour : {true, false}) {
        theme::useMode(trueColour);
        format::Background section;
        section.tile = format::Picture(5, 0);  // one size zero: a colour, no pixels
        section.color = theme::pixel(9, trueColour);
        Background b(section);
        EXPECT_EQ(b.getTile(), nullptr);

        Surface view = blankView(40, 30);
        const Rect area(10, 5, 20, 10);
        b.draw(view, area);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(rgb(view.getpixel(Point(x, y))), area.contains(Point(x, y)) ? testColour(9) : kGround)
                    << x << ", " << y;
        EXPECT_EQ(Rect(view.getSurface()->clip_rect), area);
    }
}

// A 64 x 64 tile whose pixel (x, y) has colour index (x + y) % 200: any
// screen pixel shows the tile pixel of its coordinates modulo 64, whatever
// the area repainted, and nothing outside the area changes.
TEST(Background, TilesAreAnchoredAtTheOrigin) {
    // Counting y twice tells a shift by a row from one by a column. The largest index is 63 + 2 *
    // 63 = 189, so within one tile the remainder changes nothing.
    const auto tilePixel = [](int x, int y) { return (x + 2 * y) % 200; };
    for (bool trueColour : {true, false}) {
        theme::useMode(trueColour);
        format::Background section;
        section.tile = theme::picture(64, 64, tilePixel, trueColour);
        Background b(section);
        ASSERT_NE(b.getTile(), nullptr);

        for (const Rect& area : {Rect(100, 50, 30, 40), Rect(64, 0, 10, 10), Rect(Point(0, 0), Point(128, 64))}) {
            Surface view = blankView(200, 150);
            b.draw(view, area);
            EXPECT_EQ(Rect(view.getSurface()->clip_rect), area);
            for (int y = 0; y < 150; ++y)
                for (int x = 0; x < 200; ++x) {
                    // The first area starts inside a tile and crosses two seams: (100, 50) shows
                    // tile pixel (36, 50), index 136, and (128, 64) shows (0, 0), index 0.
                    const Color want = area.contains(Point(x, y)) ? testColour(tilePixel(x % 64, y % 64)) : kGround;
                    ASSERT_EQ(rgb(view.getpixel(Point(x, y))), want) << x << ", " << y;
                }
        }
    }
}

}  // namespace
