/*
 * Checks how colours become pixels and come back, in true colour and with a palette. The mode is a
 * static state of Color that outlives a test, so the tests that depend on it set it first, through
 * usePalette or setTrueColor. Pixelformat shifts channels by its masks, or at depth 8 works with
 * the palette index alone.
 */
#include "gfx/color.h"
#include "gfx/image.h"
#include "gfx/pixelformat.h"

#include <gtest/gtest.h>


namespace {

// A palette whose entry i is (i, 2i, 3i) modulo 256, with two entries set by hand.
void usePalette() {
    // Leaves any palette of an earlier test behind before the new one is set. The table is not
    // deleted here, because Color releases it when the mode changes.
    Color::setTrueColor();
    SDL_Color* table = new SDL_Color[256];
    // The casts wrap: entry 200 is (200, 144, 88), as 400 - 256 = 144 and 600 - 512 = 88.
    for (int i = 0; i < 256; ++i) table[i] = SDL_Color{Uint8(i), Uint8(2 * i), Uint8(3 * i), 0};
    table[5] = SDL_Color{1, 2, 3, 0};
    table[0xFE] = SDL_Color{9, 8, 7, 0};
    Color::setPalette(table);
}

using Ch = Pixelformat::Channel;

// A channel is written as mask, shift and loss. At depth 16 red is 0xF800, 11, 3: five bits from
// bit 11 up, with 8 - 5 = 3 bits lost. A channel the depth lacks is 0, 0, 8.
struct DepthRow {
    int depth, bytes;
    Ch r, g, b, a;
};

TEST(Pixelformat, DepthTableAndMaskConstructorAgree) {
    const DepthRow table[] = {
        {8, 1, {0, 0, 8}, {0, 0, 8}, {0, 0, 8}, {0, 0, 8}},
        {15, 2, {0x7C00, 10, 3}, {0x03E0, 5, 3}, {0x001F, 0, 3}, {0, 0, 8}},
        {16, 2, {0xF800, 11, 3}, {0x07E0, 5, 2}, {0x001F, 0, 3}, {0, 0, 8}},
        {24, 3, {0xFF0000, 16, 0}, {0x00FF00, 8, 0}, {0x0000FF, 0, 0}, {0, 0, 8}},
        {32, 4, {0xFF0000, 16, 0}, {0x00FF00, 8, 0}, {0x0000FF, 0, 0}, {0xFF000000, 24, 0}},
    };
    for (const DepthRow& row : table) {
        SCOPED_TRACE(row.depth);
        Pixelformat f(static_cast<Uint8>(row.depth));
        EXPECT_EQ(f.bpp(), row.bytes);
        EXPECT_EQ(f.redChannel(), row.r);
        EXPECT_EQ(f.greenChannel(), row.g);
        EXPECT_EQ(f.blueChannel(), row.b);
        EXPECT_EQ(f.alphaChannel(), row.a);

        // Goes the other way: shift and loss have to be worked out from the masks alone and match
        // the table again.
        Pixelformat back(f.bpp(), f.rMask(), f.gMask(), f.bMask(), f.aMask());
        EXPECT_EQ(back.redChannel(), row.r);
        EXPECT_EQ(back.alphaChannel(), row.a);
    }
}

TEST(Pixelformat, PaletteFormatDropsTheGivenMasks) {
    Pixelformat f(1, 0xE0, 0x1C, 0x03, 0);
    // The OR is 0 only if all four masks are 0. Had 0xE0 been kept, red would have a loss of 5,
    // not 8.
    EXPECT_EQ(f.rMask() | f.gMask() | f.bMask() | f.aMask(), 0u);
    EXPECT_EQ(f.redChannel().loss, 8);
    EXPECT_EQ(f.blueChannel().loss, 8);
}

TEST(PixelformatDeathTest, UnsupportedDepthExitsWithStatusTwo) {
    EXPECT_EXIT(Pixelformat(12), testing::ExitedWithCode(2), "");
}

TEST(Pixelformat, MapsSixteenAndThirtyTwoBitPixels) {
    Pixelformat p16(16), p32(32);
    // 255 >> 3 = 31 gives 0xF800, 128 >> 2 = 32 gives 0x0400 and 64 >> 3 = 8 gives 0x0008,
    // together 0xFC08.
    EXPECT_EQ(p16.mapToPixel(Color(255, 128, 64, 0)), 0xFC08u);
    EXPECT_EQ(p16.mapToColor(0xFC08), Color(248, 128, 64, 0));
    // The lost low bits come back as 0, so full white returns as 31 << 3 = 248 and 63 << 2 = 252.
    EXPECT_EQ(p16.mapToColor(0xFFFF), Color(248, 252, 248, 0));
    EXPECT_EQ(p16.mapToPixel(Color(7, 3, 7, 200)), 0u);

    EXPECT_EQ(p32.mapToPixel(Color(255, 128, 64, 0)), 0x00FF8040u);
    // Alpha 200 is 0xC8 and lands in the top byte; the 16 bit format above has no place for it.
    EXPECT_EQ(p32.mapToPixel(Color(7, 3, 7, 200)), 0xC8070307u);
    EXPECT_EQ(p32.mapToColor(0x80FF8040), Color(255, 128, 64, 128));
}

TEST(Pixelformat, PaletteFormatMapsByIndex) {
    usePalette();
    Pixelformat p8(8);
    Color c(5);
    EXPECT_EQ(p8.mapToPixel(c), 5u);
    Color odd(200, 1, 1, 0);  // red, green and blue do not matter, only the index
    EXPECT_EQ(p8.mapToPixel(odd), 0u);
    // Only the low eight bits count: 0x1FE is read as index 0xFE, one of the entries set by hand.
    Color fe = p8.mapToColor(0x1FE);
    EXPECT_EQ(fe.index(), 0xFE);
    EXPECT_EQ(fe, Color(9, 8, 7, 0));
}

TEST(Color, ThemeColoursInEitherMode) {
    Color::setTrueColor();
    EXPECT_EQ(themeColour(0x102030), Color(16, 32, 48, 0));

    usePalette();
    // The same function takes 0x102030 above as red, green and blue bytes, but with a palette it
    // takes its number as an index.
    const Color p = themeColour(5);
    EXPECT_EQ(p, Color(1, 2, 3, 0));
    EXPECT_EQ(p.index(), 5);
}

TEST(Color, ConvertsToSDLColorWithoutAlpha) {
    SDL_Color s = Color(1, 2, 3, 4);
    EXPECT_EQ(s.r, 1);
    EXPECT_EQ(s.g, 2);
    EXPECT_EQ(s.b, 3);
    EXPECT_EQ(s.unused, 0);
}

TEST(Color, ModeSwitches) {
    usePalette();
    EXPECT_FALSE(Color::getTrueColor());
    EXPECT_NE(Color::getPalette(), nullptr);
    Color::setTrueColor();
    Color::setTrueColor();  // releasing the palette twice would crash here
    EXPECT_TRUE(Color::getTrueColor());
    EXPECT_EQ(Color::getPalette(), nullptr);
}

TEST(ColorDeathTest, PaletteIndexInTrueColorModeStops) {
    Color::setTrueColor();
    EXPECT_DEATH(Color(255), "\"!trueColor\", file color\\.cpp");
    // The format itself can be made without a palette; only turning a pixel into a colour needs
    // one.
    Pixelformat p8(8);
    EXPECT_DEATH(p8.mapToColor(3), "\"!trueColor\"");
}

}  // namespace
