/*
 * Checks drawing, copying and blitting by comparing sets of pixel coordinates. A test draws on a
 * black surface from blank, inked collects the pixels that are no longer black, and box or disc
 * builds the expected set. Where positions alone say too little, numbered supplies a source whose
 * colours encode their coordinates, so one pixel read back tells which source pixel it was. The
 * colour mode is process-wide, so blank sets true colour before it makes a surface. The last two
 * tests let a child process end on a missing SDL surface.
 */
#include "gfx/screensurface.h"
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

const Color kBlack(0, 0, 0, 0);
// Red, green and blue all differ, so swapped channels show up. Alpha is 0 as in kBlack, so the
// colour alone tells the two apart.
const Color kInk(255, 128, 64, 0);

Surface blank(int w, int h, int depth = 32) {
    Color::setTrueColor();
    Surface s(w, h, Pixelformat(static_cast<Uint8>(depth)));
    s.fill(kBlack);
    return s;
}

// Every pixel that differs from black.
Pixels inked(const Surface& s) {
    // Something drawn in kBlack itself would go unseen here, so tests must draw in another colour.
    Pixels p;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (!(s.getpixel(Point(x, y)) == kBlack)) p.insert({x, y});
    return p;
}

Pixels box(int x0, int y0, int x1, int y1) {  // both ends included
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.insert({x, y});
    return p;
}

// Circle rows relative to the centre: row offset -> half width of the span.
Pixels disc(int cx, int cy, std::vector<std::pair<int, int>> rows) {
    // A half width h gives 2h + 1 pixels: 5 is a row of 11, and 0 is the centre pixel alone.
    Pixels p;
    for (auto [dy, half] : rows)
        for (int dx = -half; dx <= half; ++dx) p.insert({cx + dx, cy + dy});
    return p;
}

TEST(Surface, EmptySurfaceHasNoSize) {
    Surface s;
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.height(), 0);
    EXPECT_EQ(s.getSurface(), nullptr);
}

TEST(Surface, FormatsOfNewSurfaces) {
    Color::setTrueColor();
    Surface s8(4, 4, Pixelformat(8)), s32(4, 4, Pixelformat(32));
    EXPECT_EQ(s8.getFormat()->bpp(), 1);
    EXPECT_EQ(s32.getFormat()->bpp(), 4);
    EXPECT_EQ(s32.getFormat()->aMask(), 0xFF000000u);
}

TEST(Surface, BarIncludesBothCornersAndHonoursTheClip) {
    Surface s = blank(40, 40);
    // bar also draws the corner at x + w, y + h, so a width of 5 from 10 covers 10 to 15. The same
    // numbers as a clip rectangle cover 10 to 14, which is why the clipped bar below loses a row
    // and a column.
    s.bar(Rect(10, 10, 5, 5), kInk);
    EXPECT_EQ(inked(s), box(10, 10, 15, 15));

    s.fill(kBlack);
    s.setClipRect(Rect(10, 10, 5, 5));
    s.bar(Rect(10, 10, 5, 5), kInk);
    EXPECT_EQ(inked(s), box(10, 10, 14, 14));

    s.clearClipRect();
    s.fill(kBlack);
    s.bar(Rect(Point(3, 4), Point(3, 4)), kInk);
    EXPECT_EQ(inked(s), box(3, 4, 3, 4));
    s.fill(kBlack);
    s.bar(Rect::invalid, kInk);
    EXPECT_TRUE(inked(s).empty());
}

TEST(Surface, FillTouchesNoByteOutsideThePixels) {
    Surface s = blank(4, 3);
    s.fill(kInk);
    EXPECT_EQ(inked(s), box(0, 0, 3, 2));
}

TEST(Surface, LinesHaveExactlyTheirPixels) {
    struct Case {
        Point a, b;
        Pixels expected;
    };
    const Point o(10, 10);  // keeps negative offsets on the surface
    auto at = [&](std::initializer_list<std::pair<int, int>> pts) {
        Pixels p;
        for (auto [x, y] : pts) p.insert({o.getX() + x, o.getY() + y});
        return p;
    };
    // The first two lines meet a tie: halfway to (4, 1) the exact y is 0.5, and the pixel stays in
    // row 0. A steep line gets one pixel per row, so (2, -5) takes six.
    const Case cases[] = {
        {Point(0, 0), Point(4, 1), at({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}})},
        {Point(0, 0), Point(1, 4), at({{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}})},
        {Point(0, 0), Point(2, -5), at({{0, 0}, {0, -1}, {1, -2}, {1, -3}, {2, -4}, {2, -5}})},
        {Point(3, 0), Point(0, 0), at({{3, 0}, {2, 0}, {1, 0}, {0, 0}})},
        {Point(5, 5), Point(5, 5), at({{5, 5}})},
        {Point(0, 0), Point(3, 3), at({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
    };
    for (const Case& c : cases) {
        Surface s = blank(30, 30);
        s.line(c.a + o, c.b + o, kInk);
        EXPECT_EQ(inked(s), c.expected);
    }
}

TEST(Surface, FilledCirclesHaveTheListedRows) {
    struct Case {
        int radius;
        Pixels expected;
    };
    const Case cases[] = {
        {0, disc(20, 20, {{0, 0}})},
        {1, disc(20, 20, {{-1, 0}, {0, 1}, {1, 0}})},
        {2, disc(20, 20, {{-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}})},
        {3, disc(20, 20, {{-3, 1}, {-2, 2}, {-1, 3}, {0, 3}, {1, 3}, {2, 2}, {3, 1}})},
        {5, disc(20, 20, {{-5, 2}, {-4, 3}, {-3, 4}, {-2, 5}, {-1, 5}, {0, 5},
                          {1, 5}, {2, 5}, {3, 4}, {4, 3}, {5, 2}})},
    };
    // Totals that guard against a slip in the row lists: radius 2 has rows of 3, 5, 5, 5 and 3
    // pixels, 21 in all.
    const size_t sizes[] = {1, 5, 21, 37, 97};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Surface s = blank(40, 40);
        s.filledCircle(Point(20, 20), static_cast<Uint16>(cases[i].radius), kInk);
        EXPECT_EQ(inked(s), cases[i].expected) << "radius " << cases[i].radius;
        EXPECT_EQ(inked(s).size(), sizes[i]);
    }
}

TEST(Surface, CircleAtTheCornerDrawsOnlyTheQuarterInside) {
    Surface s = blank(20, 20);
    s.filledCircle(Point(0, 0), 5, kInk);
    Pixels expected;
    for (auto p : disc(0, 0, {{0, 5}, {1, 5}, {2, 5}, {3, 4}, {4, 3}, {5, 2}}))
        if (p.first >= 0) expected.insert(p);
    EXPECT_EQ(inked(s), expected);
}

TEST(Surface, PolygonStrokesItsClosedOutline) {
    Surface s = blank(10, 10), expected = blank(10, 10);
    Point pts[] = {Point(0, 0), Point(4, 0), Point(4, 4)};
    // The fill colour is not black, so inked would show a filled interior; (2, 1) lies strictly
    // inside the triangle.
    Color fill(1, 1, 1, 0), border = kInk;
    s.filledPolygon(3, pts, fill, border);
    expected.line(pts[0], pts[1], kInk);
    expected.line(pts[1], pts[2], kInk);
    expected.line(pts[2], pts[0], kInk);
    EXPECT_EQ(inked(s), inked(expected));
    EXPECT_FALSE(inked(s).count({2, 1}));  // the interior stays unfilled
}

TEST(Surface, ThirtyTwoBitPixelBytes) {
    Surface s = blank(2, 2);
    s.putpixel(Point(0, 0), kInk);
    const Uint8* b = static_cast<const Uint8*>(s.getSurface()->pixels);
    // The pixel value is 0x00FF8040, and these checks expect its lowest byte first: blue, green,
    // red, alpha.
    EXPECT_EQ(b[0], 0x40);
    EXPECT_EQ(b[1], 0x80);
    EXPECT_EQ(b[2], 0xFF);
    EXPECT_EQ(b[3], 0x00);
    EXPECT_EQ(s.getpixel(Point(0, 0)), kInk);
}

TEST(Surface, ThreeByteSurfaceWritesExactlyThreeBytes) {
    Surface s = blank(3, 2, 24);
    SDL_Surface* raw = s.getSurface();
    Uint8* pixels = static_cast<Uint8*>(raw->pixels);
    const int size = raw->pitch * raw->h;
    std::vector<Uint8> before(pixels, pixels + size);
    s.putpixel(Point(2, 1), kInk);
    // One row down plus two pixels of three bytes. This is the last pixel of its row, and SDL pads
    // rows to four bytes, so a four-byte write would change a padding byte that the loop compares.
    const int at = raw->pitch + 2 * 3;
    for (int i = 0; i < size; ++i) {
        if (i >= at && i < at + 3) continue;
        EXPECT_EQ(pixels[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(pixels[at], 0x40);
    EXPECT_EQ(pixels[at + 1], 0x80);
    EXPECT_EQ(pixels[at + 2], 0xFF);
    EXPECT_EQ(s.getpixel(Point(2, 1)), kInk);
}

// A source whose pixel (x, y) is (x + 1, y + 1, 7): each copied pixel tells where it came from.
Surface numbered(int w, int h) {
    // Blue 7 keeps each pixel apart from black. x + 1 and y + 1 must fit a Uint8, so a side may be
    // at most 255.
    Surface s = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.putpixel(Point(x, y), Color(Uint8(x + 1), Uint8(y + 1), 7, 0));
    return s;
}

TEST(Surface, BlitClipsAtNegativePositions) {
    Surface src = numbered(10, 10), dst = blank(100, 100);
    src.blit(dst, Point(-3, 5));
    EXPECT_EQ(inked(dst), box(0, 5, 6, 14));
    EXPECT_EQ(dst.getpixel(Point(0, 5)), Color(4, 1, 7, 0));   // source column 3, row 0
    EXPECT_EQ(dst.getpixel(Point(6, 14)), Color(10, 10, 7, 0));  // source column 9, row 9
}

TEST(Surface, BlitHonoursTheClipRectangle) {
    Surface src = numbered(40, 40), dst = blank(100, 100);
    // The clip covers 10 to 29. With the blit at the origin, source and destination coordinates
    // agree, so (10, 10) must hold source pixel (10, 10), not the source's first pixel.
    dst.setClipRect(Rect(10, 10, 20, 20));
    src.blit(dst, Point(0, 0));
    EXPECT_EQ(inked(dst), box(10, 10, 29, 29));
    EXPECT_EQ(dst.getpixel(Point(10, 10)), Color(11, 11, 7, 0));

    dst.clearClipRect();
    src.blit(dst, Point(0, 0));
    EXPECT_EQ(inked(dst), box(0, 0, 39, 39));
}

TEST(Surface, BlitTouchingTheClipEdgeCopiesNothing) {
    Surface src = numbered(10, 10), dst = blank(100, 100);
    // The clip covers 20 to 49 both ways: a source placed at 50 starts one pixel past it, and one
    // placed at 10 ends at 19.
    dst.setClipRect(Rect(20, 20, 30, 30));
    src.blit(dst, Point(50, 25));  // pos.x on the right edge
    src.blit(dst, Point(10, 25));  // pos.x + width on the left edge
    src.blit(dst, Point(25, 50));
    src.blit(dst, Point(25, 10));
    EXPECT_TRUE(inked(dst).empty());
}

TEST(Surface, BlitOfPartOfTheSource) {
    Surface src = numbered(10, 10), dst = blank(20, 20);
    // Here the 4 and 2 are pixel counts, unlike in bar, so the copy fills columns 5 to 8 and rows
    // 5 and 6.
    src.blit(dst, Rect(2, 3, 4, 2), Point(5, 5));
    EXPECT_EQ(inked(dst), box(5, 5, 8, 6));
    EXPECT_EQ(dst.getpixel(Point(5, 5)), Color(3, 4, 7, 0));
}

// Surfaces of one layout are copied row by row, clipped to the source's
// bounds as SDL clips them.
TEST(Surface, BlitOfARectanglePastTheSourceCopiesWhatExists) {
    Surface src = numbered(10, 10), dst = blank(20, 20);
    // Columns -2 to 3 and rows 7 to 12 are asked for; columns 0 to 3 and rows 7 to 9 exist. The
    // two missing columns keep their room, so the copy starts at x 7 instead of 5.
    src.blit(dst, Rect(-2, 7, 6, 6), Point(5, 5));
    EXPECT_EQ(inked(dst), box(7, 5, 10, 7));
    EXPECT_EQ(dst.getpixel(Point(7, 5)), Color(1, 8, 7, 0));
}

TEST(Surface, CopyIsDeep) {
    Surface src = numbered(4, 4);
    Surface copy(src);
    src.fill(kBlack);
    EXPECT_EQ(copy.getpixel(Point(3, 2)), Color(4, 3, 7, 0));
}

// Theme colours all carry alpha 0, which SDL reads as transparent on a
// surface with an alpha channel: a new surface must copy them all the same.
TEST(Surface, ThemeColoursReachTheScreen) {
    Color::setTrueColor();
    ScreenSurface screen(64, 48, 32, false);
    screen.fill(kBlack);
    Surface picture(8, 8, Pixelformat(32));
    picture.fill(Color(255, 128, 64, 0));
    picture.blit(screen, Point(4, 4));
    EXPECT_EQ(screen.getpixel(Point(4, 4)), kInk);
    EXPECT_EQ(screen.getpixel(Point(11, 11)), kInk);
    EXPECT_EQ(screen.getpixel(Point(12, 12)), kBlack);
}

TEST(Surface, SetAlphaBlendsByPerPixelAlpha) {
    Color::setTrueColor();
    Surface under = blank(4, 4), over(4, 4, Pixelformat(32));
    over.fill(Color(200, 100, 0, 128));
    over.setAlpha(255);
    // Over black each channel becomes colour * 128 / 255, so 200 gives about 100 and 100 about 50;
    // the tolerance of 2 allows for rounding.
    over.blit(under, Point(0, 0));
    Color c = under.getpixel(Point(1, 1));
    EXPECT_NEAR(c.red(), 100, 2);
    EXPECT_NEAR(c.green(), 50, 2);
}

TEST(ScreenSurface, OpensTheRequestedWindow) {
    Color::setTrueColor();
    ScreenSurface screen(640, 480, 32, false);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 480);
    EXPECT_FALSE(screen.isFullscreen());
    EXPECT_EQ(screen.getFormat()->aMask(), 0u);
    EXPECT_EQ(screen.getSurface()->format->BitsPerPixel, 32);
    screen.update();
    screen.update(Rect(0, 0, 10, 10));
}

TEST(SurfaceDeathTest, DrawingWithoutPixelsStops) {
    Color::setTrueColor();
    Surface none;
    // The pattern is a regular expression matched against the child's error output, hence the
    // escaped dot.
    EXPECT_DEATH(none.putpixel(Point(0, 0), kInk), "\"sdlSurface != NULL\", file surface\\.cpp");
    EXPECT_DEATH(none.bar(Rect(0, 0, 2, 2), kInk), "\"sdlSurface != NULL\"");
    EXPECT_DEATH(none.line(Point(0, 0), Point(2, 2), kInk), "\"sdlSurface != NULL\"");
    EXPECT_DEATH(none.filledCircle(Point(0, 0), 3, kInk), "\"sdlSurface != NULL\"");
    EXPECT_DEATH(none.fill(kInk), "\"sdlSurface != NULL\"");
}

TEST(SurfaceDeathTest, AdoptingNoSurfaceExitsWithStatusTwo) {
    // Only a normal exit with status 2 passes; ending by a signal, as abort does, would fail.
    EXPECT_EXIT(Surface(static_cast<SDL_Surface*>(nullptr)), testing::ExitedWithCode(2), "");
}

}  // namespace
