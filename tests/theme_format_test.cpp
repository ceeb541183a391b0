// The theme format's writer and reader: byte layouts, round trips of every
// variant the file allows, refusals, and damaged files.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "grid.h"
#include "info.h"
#include "model.h"

using namespace theme;

namespace {

using Bytes = std::vector<std::uint8_t>;

Picture picture(int w, int h, std::initializer_list<Pixel> pixels) {
    Picture p{std::uint16_t(w), std::uint16_t(h)};
    // assign replaces the pixels the constructor made, so the list must hold w * h values, row by
    // row; the count is not checked here.
    p.pixels.assign(pixels);
    return p;
}

// A small picture with a transparent corner, in the colours of either mode.
Picture sprite(Mode m, int w = 3, int h = 2) {
    Picture p{std::uint16_t(w), std::uint16_t(h)};
    // In palette mode a pixel's value is its position, so a sprite may have up to 255 pixels
    // before it reaches index 255, which the writer refuses. True colours are multiples of
    // 0x102030 cut to 24 bits: pixel 2 is 0x204060, and pixel 16 wraps round to 0x020300.
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = i == 0 ? kClear : (m == Mode::Palette ? Pixel(i) : (0x102030u * Pixel(i)) & 0xFFFFFF);
    return p;
}

// A plain theme that the writer accepts in both modes; tests change the part they are about. Its
// colours are small numbers, valid as palette indices and as true colours alike. The buttons start
// at y 72 and step by 80, so the last covers 472 to 527 and stays on the 600-row screen.
Theme minimal(Mode m) {
    Theme t;
    t.name = "demo";
    t.xRes = 800, t.yRes = 600;
    t.mode = m;
    for (int i = 0; i < kPaletteSize; ++i) t.palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    t.background.color = 3;
    for (int i = 0; i < kButtons; ++i) {
        Button& b = t.panel.buttons[i];
        b.x = 610, b.y = std::int16_t(72 + 80 * i), b.width = 170, b.height = 56;
        b.face = 1, b.light = 2, b.shadow = 3, b.text = 4;
    }
    t.board.corners = {{{20, 20}, {580, 20}, {580, 580}, {20, 580}}};
    t.stones.blackColor = 5, t.stones.whiteColor = 6, t.stones.markerColor = 7;
    return t;
}

// Builds two records for each point of the board: 8 for size 2, 882 for size 21. Every third
// record gets an overlay in slot i % 8 and every fifth one in slot 7, so record 0 has slots 0 and
// 7, record 3 has slot 3 and record 1 has none. Overlays are as large as their stone because the
// writer refuses other sizes.
SpecialSize special(Mode m, int size) {
    SpecialSize s;
    s.size = std::uint8_t(size);
    s.lines = {20, 20, sprite(m, 5, 4)};
    s.records.resize(2u * size * size);
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        StoneRecord& r = s.records[i];
        r.stone = {std::int16_t(i), -3, sprite(m)};
        if (i % 3 == 0) r.overlays[i % 8] = sprite(m);
        if (i % 5 == 0) r.overlays[7] = sprite(m);
    }
    return s;
}

std::string describe(const std::string& name, Mode m) { return name + (m == Mode::Palette ? " (palette)" : " (true colour)"); }

// A file that cannot be opened gives an empty vector and no error, so the caller has to check the
// size.
Bytes load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result 0 covers a section that is absent as well as one that is empty, so a true-colour
// theme can be expected to have a palette length of 0 either way.
std::size_t sectionLength(const ReadResult& r, const std::string& name) {
    for (const SectionInfo& s : r.sections)
        if (s.name == name) return s.length;
    return 0;
}

}  // namespace

TEST(ThemeSprite, RunEncodingIsTheProgramsOwn) {
    struct Case {
        const char* name;
        Picture picture;
        Bytes bytes;
    };
    // The code alternates between a count of pixels to skip and a count of opaque pixels followed
    // by those pixels, and pays no heed to row ends. A count fits one byte, so 400 transparent
    // pixels become skip 255, draw 0, skip 145. In {0, 1, 7, 2, 1, 8} nothing is skipped before
    // the 7, and two pixels are skipped before the 8.
    const Case cases[] = {
        {"a run across a row end", picture(3, 2, {kClear, 10, 11, 12, 13, 14}), {1, 5, 10, 11, 12, 13, 14}},
        {"wholly transparent: one skip, no count", Picture(4, 4), {16}},
        {"long transparent stretches are split", Picture(20, 20), {255, 0, 145}},
        {"trailing transparency ends without a count", picture(2, 2, {7, kClear, kClear, 8}), {0, 1, 7, 2, 1, 8}},
        {"opaque runs are split at 255", Picture(300, 1, 9), {}},
    };
    for (const Case& c : cases) {
        Bytes out;
        encodeSprite(c.picture, Mode::Palette, out);
        // An empty list marks the case whose 304 bytes are built here: 300 opaque pixels as runs
        // of 255 and 45, each after a skip of 0.
        if (c.bytes.empty()) {
            Bytes expected = {0, 255};
            expected.insert(expected.end(), 255, 9);
            expected.insert(expected.end(), {0, 45});
            expected.insert(expected.end(), 45, 9);
            EXPECT_EQ(out, expected) << c.name;
        } else {
            EXPECT_EQ(out, c.bytes) << c.name;
        }
    }
}

TEST(ThemeFormat, HeaderAndSectionLengths) {
    for (Mode m : {Mode::Palette, Mode::TrueColor}) {
        const Bytes b = writeTheme(minimal(m));
        // Numbers are stored low byte first: 32, 3 is 3 * 256 + 32 = 800, and 88, 2 is 600. No
        // terminator follows the name; the 32 after "demo" is the low byte of the width and at the
        // same time a space. That is why names with white space and widths with another low byte
        // are refused further down.
        const Bytes header = {'V', 'o', 'r', 'e', 'l', 0, 'd', 'e', 'm', 'o', 32, 3, 88, 2, std::uint8_t(m == Mode::Palette ? 0 : 1)};
        ASSERT_GE(b.size(), header.size());
        EXPECT_TRUE(std::equal(header.begin(), header.end(), b.begin())) << describe("header", m);
        const ReadResult r = readTheme(b);
        // The 3D panel is 93 or 141 bytes; its marker 'M' comes on top.
        EXPECT_EQ(sectionLength(r, "button panel"), m == Mode::Palette ? 94u : 142u);
        // 765 bytes are 255 entries of three bytes; index 255 is the transparent key.
        EXPECT_EQ(sectionLength(r, "palette"), m == Mode::Palette ? 765u : 0u);
        EXPECT_EQ(r.end, b.size());
        EXPECT_EQ(b.back(), 0) << "the index ends with a 0 byte";
    }
}

TEST(ThemeFormat, EveryVariantRoundTrips) {
    struct Variant {
        const char* name;
        void (*apply)(Theme&);
    };
    // The table's lambdas must convert to plain function pointers, so they cannot capture
    // anything. A static variable needs no capture, but it has to be set before apply runs.
    static Mode mode;
    const Variant variants[] = {
        {"plain colours", [](Theme&) {}},
        {"tiled background", [](Theme& t) { t.background.tile = Picture(4, 3, 9); }},
        {"panel picture without pressed pictures",
         [](Theme& t) { t.panel.style = PanelStyle::Picture, t.panel.picture = {600, 60, sprite(mode, 7, 5)}; }},
        {"panel picture with pressed pictures",
         [](Theme& t) {
             t.panel.style = PanelStyle::Picture, t.panel.picture = {600, 60, sprite(mode, 7, 5)};
             t.panel.buttons[0].pressed = {-5, 600, sprite(mode)};
             t.panel.buttons[5].pressed = {1, 2, sprite(mode, 2, 9)};
         }},
        {"buttons in the background", [](Theme& t) { t.panel.style = PanelStyle::InBackground; }},
        {"buttons in the background with pressed pictures",
         [](Theme& t) { t.panel.style = PanelStyle::InBackground, t.panel.buttons[3].pressed = {3, 4, sprite(mode)}; }},
        {"marker sprite", [](Theme& t) { t.markerSprite = sprite(mode, 5, 5); }},
        {"stone pictures", [](Theme& t) { t.stones.black = sprite(mode, 4, 4), t.stones.white = sprite(mode, 4, 4); }},
        {"marker picture", [](Theme& t) { t.stones.marker = sprite(mode, 2, 2); }},
        {"special sizes with overlays",
         [](Theme& t) { t.specialSizes = {special(mode, 2), special(mode, 1), special(mode, 21)}; }},
    };
    for (Mode m : {Mode::Palette, Mode::TrueColor}) {
        mode = m;
        for (const Variant& v : variants) {
            Theme t = minimal(m);
            v.apply(t);
            const Bytes bytes = writeTheme(t);
            const ReadResult r = readTheme(bytes);
            EXPECT_EQ(r.end, bytes.size()) << describe(v.name, m);
            // Equal bytes after a second write cover whatever the writer puts into the file. The
            // comparisons of fields below are still needed: something the writer left out would be
            // missing from both files, and the bytes would match all the same.
            EXPECT_EQ(writeTheme(r.theme), bytes) << describe(v.name, m);
            EXPECT_EQ(r.theme.panel.style, t.panel.style) << describe(v.name, m);
            EXPECT_TRUE(r.theme.stones.black == t.stones.black && r.theme.markerSprite == t.markerSprite &&
                        r.theme.background.tile == t.background.tile)
                << describe(v.name, m);
            // This has to stop the test on a mismatch, because the loop below indexes both lists
            // with the same i.
            ASSERT_EQ(r.theme.specialSizes.size(), t.specialSizes.size()) << describe(v.name, m);
            for (std::size_t i = 0; i < t.specialSizes.size(); ++i)
                for (std::size_t k = 0; k < t.specialSizes[i].records.size(); ++k)
                    EXPECT_EQ(r.theme.specialSizes[i].records[k].overlays, t.specialSizes[i].records[k].overlays)
                        << describe(v.name, m);
        }
    }
}

TEST(ThemeFormat, TrueColourSpritesMayUseEveryColour) {
    Theme t = minimal(Mode::TrueColor);
    // Black, white and magenta sit beside a transparent pixel, so a reader that took one of these
    // colours for transparency would fail the comparison.
    t.stones.black = picture(2, 2, {0x000000, 0xFFFFFF, kClear, 0xFF00FF});
    // Both stones must have one size, or the writer refuses the theme.
    t.stones.white = t.stones.black;
    EXPECT_EQ(readTheme(writeTheme(t)).theme.stones.black, t.stones.black);
}

// Pictures of width 0 with rows have no pixels: the program decodes them
// as empty, so the tool writes and reads them too.
TEST(ThemeFormat, ZeroWidthSpritesAreBuiltAndTheProgramLoadsThem) {
    for (Mode m : {Mode::Palette, Mode::TrueColor}) {
        Theme t = minimal(m);
        t.specialSizes = {special(m, 1)};
        t.specialSizes[0].lines.picture = Picture(0, 4);
        // Record 1 is used because special gives it no overlay. Record 0 has two, and they would
        // no longer match the size of an emptied stone.
        t.specialSizes[0].records[1].stone.picture = Picture(0, 3);
        const Bytes bytes = writeTheme(t);
        EXPECT_EQ(readTheme(bytes).theme.specialSizes[0].lines.picture, Picture(0, 4)) << describe("lines", m);
        std::ostringstream out, err;
        EXPECT_EQ(info("zero-width", bytes, out, err), 0) << describe("zero-width", m) << ": " << err.str();
    }
}

// The tool's grid is the program's: corners the program stops on are refused
// with the program's reason, and one point gets the program's largest stone.
TEST(ThemeGrid, TakesThePointsAndStopsOfTheProgram) {
    struct Case {
        const char* name;
        std::array<Corner, 4> corners;
        int size;
        const char* message;
    };
    // The second square is 76 pixels wide, and 76 / 19 = 4 pixels a point, just under the limit of
    // 5. The points lie in the middle of such cells, so 19 cells share the width, not 18.
    const Case cases[] = {
        {"one point for all corners", {{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}, 19, "do not make a quadrilateral for the 19 x 19 board"},
        {"points 4 pixels apart", {{{0, 0}, {76, 0}, {76, 76}, {0, 76}}}, 19, "under 5 pixels apart"},
    };
    for (const Case& c : cases) {
        try {
            gridPoints(c.corners, c.size);
            // Reached only when no exception came. An exception of another type is not caught
            // here, and the test framework reports it as a failure.
            ADD_FAILURE() << c.name << " made a grid";
        } catch (const ThemeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    const std::array<Corner, 4> square{{{20, 20}, {580, 20}, {580, 580}, {20, 580}}};
    EXPECT_EQ(gridPoints(square, 1).at(0).radius, format::kMaxRadius);
    // Column 0, row 0 is the bottom left point. A cell is 560 / 19, about 29.5 pixels, so the
    // point lies about 14.7 inside the corner (20, 580), which rounds to (35, 565).
    const GridPoint corner = gridPoint(gridPoints(square, 19), 19, 0, 0);
    const std::array<int, 3> got{corner.x, corner.y, corner.radius}, program{35, 565, 13};  // BoardLines' square 19
    EXPECT_EQ(got, program);
}

TEST(ThemeFormat, RefusesWhatTheFileCannotHold) {
    struct Case {
        const char* name;
        void (*apply)(Theme&);
        const char* message;
    };
    // 1024 is 0x0400, whose low byte is 0 and not 32. 65312 is 0xFF20, so it gets past that check
    // and is refused for its size instead. The size 22 case changes only the size field after
    // building a valid special size.
    const Case cases[] = {
        {"x resolution 1024", [](Theme& t) { t.xRes = 1024; }, "low byte"},
        {"a screen no program draws", [](Theme& t) { t.xRes = 65312; }, "larger than the program draws"},
        {"name with a space", [](Theme& t) { t.name = "my theme"; }, "white space"},
        {"empty name", [](Theme& t) { t.name.clear(); }, "name"},
        {"board size 22", [](Theme& t) { t.specialSizes = {special(Mode::Palette, 1)}, t.specialSizes[0].size = 22; }, "1 to 21"},
        {"palette index 255 as a colour", [](Theme& t) { t.board.lineColor = 255; }, "transparent key"},
        {"palette index 255 in a sprite", [](Theme& t) { t.markerSprite = picture(1, 1, {255}); }, "transparent key"},
        {"transparent tile pixel", [](Theme& t) { t.background.tile = picture(1, 1, {kClear}); }, "transparent"},
        {"stones of two sizes", [](Theme& t) { t.stones.black = Picture(2, 2, 1), t.stones.white = Picture(3, 2, 1); }, "one size"},
        {"overlay of another size",
         [](Theme& t) { t.specialSizes = {special(Mode::Palette, 1)}, t.specialSizes[0].records[0].overlays[2] = Picture(9, 9, 1); },
         "size of its stone"},
    };
    for (const Case& c : cases) {
        Theme t = minimal(Mode::Palette);
        c.apply(t);
        try {
            writeTheme(t);
            ADD_FAILURE() << c.name << " was written";
        } catch (const ThemeError& e) {
            // Part of the message is compared as well, so a theme refused for some unrelated
            // reason does not pass.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ThemeReader, NamesSectionAndOffsetOfBadFiles) {
    Theme t = minimal(Mode::Palette);
    t.specialSizes = {special(Mode::Palette, 2)};
    const Bytes good = writeTheme(t);
    const ReadResult r = readTheme(good);
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
        const char* section;
    };
    // The header takes 15 bytes and the palette 765, so the background begins at byte 780; the
    // cases change its bytes 4 and 5.
    const std::size_t background = 15 + 765;
    // The index lies before the special sizes, so its offset is counted back from the end: past
    // both special sections, the closing 0 byte and one entry of five bytes that starts with the
    // board size. The term good.size() - r.end is 0 when the reader reaches the end of the file.
    const Case cases[] = {
        {"wrong magic", 1, 'x', "header"},
        {"background marker", background + 5, 'X', "background"},
        {"index size 22", r.end - 1 - 5 - (good.size() - r.end) - sectionLength(r, "special size 2 lines") - sectionLength(r, "special size 2 stones"), 22,
         "index"},
        {"palette index 255 as the background colour", background + 4, 255, "background"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the error can come only from its own byte.
        Bytes bad = good;
        bad[c.offset] = c.value;
        try {
            readTheme(bad);
            ADD_FAILURE() << c.name << " was read";
        } catch (const ReadError& e) {
            EXPECT_NE(e.section.find(c.section), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// The shipped themes cut short anywhere, and with single bytes changed: info
// fails with a message naming a section and an offset, or accepts the file;
// it never crashes or hangs.
class DamagedShippedTheme : public testing::TestWithParam<const char*> {};

TEST_P(DamagedShippedTheme, FailsCleanly) {
    {
        const char* name = GetParam();
        const Bytes good = load(std::string(VOREL_BUILD_DIR) + "/" + name + ".vgf");
        ASSERT_GT(good.size(), 200u) << name << ".vgf is missing; it is built with the program";
        std::ostringstream out, err;
        ASSERT_EQ(info(name, good, out, err), 0) << err.str();
        // Every cut through the sections in front of the special sizes, a
        // few hundred through the rest.
        const std::size_t dense = std::min<std::size_t>(good.size(), 20000);
        const std::size_t step = std::max<std::size_t>(1, good.size() / 200);
        // Below 20000 bytes each length is tried, beyond that every step-th one: a file of 100000
        // bytes gets 20000 cuts and then 160 more, 500 bytes apart. Cut 0 is the empty file. The
        // full length is left out because info would accept it.
        for (std::size_t cut = 0; cut < good.size(); cut += (cut < dense ? 1 : step)) {
            const Bytes shorter(good.begin(), good.begin() + long(cut));
            std::ostringstream o, e;
            ASSERT_EQ(info(name, shorter, o, e), 1) << name << " cut at " << cut;
            ASSERT_NE(e.str().find(" section, byte "), std::string::npos) << e.str();
        }
        // The + 1 keeps the step above 0 and limits the loop to at most 100 positions, whatever
        // the size of the file.
        for (std::size_t at = 0; at < good.size(); at += good.size() / 100 + 1) {
            // XOR with 0x55 changes any byte, while 0xFF leaves a byte that already has that value
            // as it was.
            for (std::uint8_t v : {std::uint8_t(0xFF), std::uint8_t(good[at] ^ 0x55)}) {
                Bytes bad = good;
                bad[at] = v;
                std::ostringstream o, e;
                const int rc = info(name, bad, o, e);
                // Success is allowed, since a changed byte may still make a valid theme, for
                // example another colour. Only a failure has to name its place.
                if (rc != 0) {
                    EXPECT_NE(e.str().find(" section, byte "), std::string::npos) << e.str();
                }
            }
        }
    }
}

// Each name stands for a .vgf file in the build directory, so a theme added here has to be built
// before the test runs.
INSTANTIATE_TEST_SUITE_P(ThemeReader, DamagedShippedTheme, testing::Values("default", "panel", "plain"));
