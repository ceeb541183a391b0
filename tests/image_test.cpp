/*
 * Checks how a picture's data becomes pixels, from the run code to colours read back off a
 * surface. The decoder test needs no surface and works on plain integers through callbacks; the
 * others load a format::Picture into a Surface and compare what getpixel() returns. Color holds
 * the palette and mode as shared static state, so those tests set it before they create a surface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/picture.h"
#include "gfx/image.h"
#include "gfx/screensurface.h"
#include "gfx/surface.h"
#include "theme_fixtures.h"

namespace {

using theme::testColour;

struct SpriteCase {
    const char* what;
    int w, h;
    std::vector<int> body;
    long consumed;
    std::vector<int> pixels;  // -1 transparent
    bool endsFile = false;    // nothing follows the body
};

// The run code's decoder, as the theme format's reader runs it: each colour
// record here one byte, a palette index.
TEST(Sprite, DecodesTheRunsOfTheExamples) {
    const int A = 11, B = 12, C = 13, D = 14, E = 15;
    const std::vector<int> clear16(16, -1), clear400(400, -1);
    // A body alternates a skip count with a run count and its colours until the pixels are full.
    // In the first case 1 skips pixel 0, 2 puts A and B at 1 and 2, 0 skips none and 3 fills 3 to
    // 5: 9 values read.
    const std::vector<SpriteCase> cases = {
        {"3 x 2 with two runs", 3, 2, {1, 2, A, B, 0, 3, C, D, E}, 9, {-1, A, B, C, D, E}},
        {"4 x 4 transparent in one skip", 4, 4, {16}, 1, clear16},
        {"20 x 20 transparent in two runs", 20, 20, {255, 0, 145}, 3, clear400},
        {"fifth record past the last row", 2, 2, {0, 5, A, B, C, D, E}, 7, {A, B, C, D}},
        {"body cut short", 2, 2, {0, 4, A}, 3, {A, -1, -1, -1}, true},
        {"no pixels: width 0", 0, 5, {}, 0, {}},
    };
    for (const SpriteCase& c : cases) {
        std::vector<int> in = c.body;
        // The extra value makes a decoder that reads past the body show up as a larger count in
        // at.
        if (!c.endsFile) in.push_back('#');
        std::size_t at = 0;
        const auto next = [&] { return at < in.size() ? in[at++] : -1; };
        std::vector<int> pixels(std::size_t(c.w) * c.h, -1);
        format::decodeSprite(std::size_t(c.w), std::size_t(c.h), next, [&](std::size_t i) {
            const int colour = next();
            if (colour < 0) return false;
            // A run may go past the last pixel: with 5 colours for 2 x 2, index 4 is read, so it
            // counts, but is not stored.
            if (i < pixels.size()) pixels[i] = colour;
            return true;
        });
        EXPECT_EQ(pixels, c.pixels) << c.what;
        EXPECT_EQ(static_cast<long>(at), c.consumed) << c.what;
    }
}

TEST(Sprite, BlitChangesOnlyOpaquePixelsAndCarriesThePalette) {
    theme::useTestPalette();
    format::Picture picture(3, 2);
    picture.pixels = {format::kClear, 11, 12, 13, 14, 15};
    Surface sprite(3, 2, Pixelformat(8));
    sprite.loadSprite(picture, Color(255));
    const SDL_Palette* p = sprite.getSurface()->format->palette;
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(p->colors[i].r, Color::getPalette()[i].r) << i;
        EXPECT_EQ(p->colors[i].g, Color::getPalette()[i].g) << i;
        EXPECT_EQ(p->colors[i].b, Color::getPalette()[i].b) << i;
    }

    Surface view(3, 2, Pixelformat(32));
    const Color ground(1, 2, 3, 0);
    view.fill(ground);
    sprite.blit(view, Point(0, 0));
    EXPECT_EQ(view.getpixel(Point(0, 0)), ground);
    const Color c = view.getpixel(Point(1, 0));
    // Built again with 0 as the fourth component, so that just red, green and blue are compared.
    EXPECT_EQ(Color(c.red(), c.green(), c.blue(), 0), testColour(11));
}

// The key of a true-colour sprite lies outside every colour of the file:
// an opaque black pixel stays black on the view and on the screen.
TEST(Sprite, TrueColourKeyNeverHidesOpaqueBlack) {
    Color::setTrueColor();
    // 2 x 1: one transparent pixel, then opaque black.
    format::Picture picture(2, 1);
    picture.pixels = {format::kClear, 0x000000};
    Surface sprite(2, 1, pictureFormat());
    sprite.loadSprite(picture, spriteKey());

    const Color ground(200, 100, 50, 0);
    Surface view(2, 1, Pixelformat(32));
    ScreenSurface screen(16, 16, 32, false);
    // The casts give both entries one type; a braced list of two pointer types would not compile
    // here.
    for (Surface* target : {static_cast<Surface*>(&view), static_cast<Surface*>(&screen)}) {
        target->fill(ground);
        sprite.blit(*target, Point(0, 0));
        const Color left = target->getpixel(Point(0, 0)), right = target->getpixel(Point(1, 0));
        EXPECT_EQ(Color(left.red(), left.green(), left.blue(), 0), ground);
        EXPECT_EQ(Color(right.red(), right.green(), right.blue(), 0), Color(0, 0, 0, 0));
    }
}

TEST(Image, TakesEveryPixelInEitherMode) {
    for (bool trueColour : {true, false}) {
        theme::useMode(trueColour);
        Surface s(2, 2, pictureFormat());
        // The pixels are numbered 1 to 4 row by row, so (1, 1) holds 1 + 1 + 2 = 4.
        s.loadImage(theme::picture(2, 2, [](int x, int y) { return 1 + x + 2 * y; }, trueColour));
        const Color c = s.getpixel(Point(1, 1));
        EXPECT_EQ(Color(c.red(), c.green(), c.blue(), 0), testColour(4));
    }
}

}  // namespace
