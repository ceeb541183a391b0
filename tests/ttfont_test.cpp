/*
 * Checks that TTFont objects for one file and size share a cached handle, that text lands where
 * its anchoring says, and that characters the label font lacks are drawn from a system font. The
 * sharing tests watch the static cache through users() while objects enter and leave nested
 * blocks. The drawing tests put black text on a white surface and let ink() reduce it to a box, so
 * they compare positions without knowing the glyphs' shapes.
 */
#include "gfx/ttfont.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "stop_capture.h"

namespace {

// VOREL_BUILD_DIR has to be a string literal, because it is joined to the file name by literal
// concatenation.
const std::string kFont = VOREL_BUILD_DIR "/timrom.ttf";

// Gives 0 for a key without an entry as well as for an entry whose count is 0. It looks up with
// find(), so asking never adds an entry.
int users(const std::string& key) {
    auto it = TTFont::getCache().find(key);
    return it == TTFont::getCache().end() ? 0 : it->second.count;
}

TEST(TTFont, SharesOneHandlePerFileAndSize) {
    // A key is the file's path, '@' and the size, so sizes 30 and 12 of one file are separate
    // entries.
    const std::string key = kFont + "@30";
    {
        TTFont a(kFont, 30), b(kFont, 30);
        EXPECT_EQ(a.getKey(), key);
        EXPECT_EQ(a.getFont(), b.getFont());
        EXPECT_EQ(users(key), 2);
        {
            TTFont other(kFont, 12);
            EXPECT_NE(other.getFont(), a.getFont());
            EXPECT_EQ(users(kFont + "@12"), 1);
        }
        EXPECT_EQ(users(kFont + "@12"), 0);
        {
            TTFont c(kFont, 30);
            EXPECT_EQ(users(key), 3);
        }
        EXPECT_EQ(users(key), 2);
    }
    // Asks the map itself, since users() could not tell a removed entry from one left behind with
    // a count of 0.
    EXPECT_EQ(TTFont::getCache().count(key), 0u);
}

TEST(TTFont, RenderingAgainReplacesTheImage) {
    TTFont font(kFont, 30);
    const Surface* first = font.render("Pass", Color(0, 0, 0, 0));
    // Copied out before the second render(), after which the image behind 'first' is no longer
    // read.
    const int narrow = first->width();
    const Surface* second = font.render("Options", Color(0, 0, 0, 0));
    EXPECT_GT(second->width(), narrow);
    EXPECT_GT(second->height(), 0);
}

TEST(TTFont, MissingFontStopsNamingTheFile) {
    // rfind() with position 0 can match only at the start, so a result of 0 means the message
    // begins with this text; whatever follows is not compared.
    EXPECT_EQ(testing_stops::stopMessage([] { TTFont f("no-such-font.ttf", 30); }).rfind(
                  "cannot open the font \"no-such-font.ttf\"", 0),
              0u);
    EXPECT_EQ(users("no-such-font.ttf@30"), 0);
}

// Bounding box of the pixels that differ from the ground.
Rect ink(const Surface& s, const Color& ground) {
    // The box starts inside out, so the first ink pixel sets all four sides. Without ink a 300 x
    // 200 surface gives the corners (300, 200) and (0, 0), which callers catch with isValid().
    int l = s.width(), t = s.height(), r = -1, b = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Color c = s.getpixel(Point(x, y));
            if (c.red() == ground.red() && c.green() == ground.green() && c.blue() == ground.blue()) continue;
            l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        }
    // The lower-right corner is exclusive: ink in columns 3 to 5 gives 3 and 6.
    return Rect(Point(l, t), Point(r + 1, b + 1));
}

// Where the image's upper-left corner goes for each anchoring, with the
// halves of odd sizes rounded down.
TEST(SurfaceText, AnchorsTheImageAsTheTableSays) {
    Color::setTrueColor();
    TTFont font(kFont, 30);
    const std::string word = "About";
    const Surface* image = font.render(word, Color(0, 0, 0, 0));
    const int w = image->width(), h = image->height();
    const Color ground(255, 255, 255, 0);
    const Point p(150, 100);

    // Each call draws on a fresh surface, as ink left from another anchoring would widen the box.
    auto drawn = [&](signed char valign, signed char halign) {
        Surface s(300, 200, Pixelformat(32));
        s.fill(ground);
        s.text(p, word, Color(0, 0, 0, 0), font, valign, halign);
        return ink(s, ground);
    };
    // Glyphs need not touch their image's edges, so the ink's place is not known beforehand.
    // Comparing each case with this one cancels that offset and leaves only the shift.
    const Rect reference = drawn(1, -1);  // upper-left corner on p
    ASSERT_TRUE(reference.isValid());
    struct Case { signed char valign, halign; int dx, dy; };
    // A valign of 1, 0 or -1 puts the image's top, middle or bottom on p; a halign of -1, 0 or 1
    // does so with its left edge, middle or right edge. With w = 75, centring shifts the ink by
    // -37.
    const Case cases[] = {
        {1, -1, 0, 0},          {0, 0, -(w / 2), -(h / 2)}, {-1, 1, -w, -h},
        {1, 1, -w, 0},          {-1, -1, 0, -h},            {0, -1, 0, -(h / 2)},
        {1, 0, -(w / 2), 0},
    };
    for (const Case& c : cases) {
        Rect expected = reference;
        expected.translate(Point(c.dx, c.dy));
        // The casts make the failure message show numbers; a signed char would print as a
        // character.
        EXPECT_EQ(drawn(c.valign, c.halign), expected) << int(c.valign) << ", " << int(c.halign);
    }
}

// Names as records from Asian servers carry them: the label font has none
// of these glyphs, and each is drawn exactly as the system font that has
// them draws it, never as the label font's replacement boxes.
TEST(TTFont, CharactersTheFontLacksComeFromASystemFontThatHasThem) {
    Color::setTrueColor();
    TTFont font(kFont, 18);
    const Color ground(255, 255, 255, 0), ink_(0, 0, 0, 0);
    const auto drawn = [&](TTFont& f, const std::string& text) {
        auto s = std::make_unique<Surface>(400, 60, Pixelformat(32));
        s->fill(ground);
        s->text(Point(10, 10), text, ink_, f, 1, -1);
        return s;
    };
    for (const std::string name : {"本因坊秀策", "聶衛平", "이창호", "ほんいんぼう"}) {
        // The first character alone picks the face, which then draws the whole name in 'theirs'.
        const std::optional<Utf8Char> first = nextUtf8(name, 0);
        ASSERT_TRUE(first);
        EXPECT_FALSE(TTF_GlyphIsProvided(font.getFont(), static_cast<Uint16>(first->codepoint))) << name;
        const std::optional<FontFace> face = fallbackFaceFor(first->codepoint);
        // Skipping leaves the whole test, so names after this one are not tried either.
        if (!face) GTEST_SKIP() << "no system font has the characters of " << name << " (tools/setup.sh installs one)";
        std::unique_ptr<TTFont> own = TTFont::tryOpen(*face, 18);
        ASSERT_TRUE(own) << face->file;
        const auto mine = drawn(font, name), theirs = drawn(*own, name);
        const Rect box = ink(*mine, ground);
        // Two blank pictures would compare equal, so there must be ink before the boxes mean
        // anything.
        ASSERT_TRUE(box.isValid()) << name;
        EXPECT_EQ(box, ink(*theirs, ground)) << name;
        for (int y = box.getUpperLeft().getY(); y < box.getLowerRight().getY(); ++y)
            for (int x = box.getUpperLeft().getX(); x < box.getLowerRight().getX(); ++x)
                ASSERT_EQ(mine->getpixel(Point(x, y)).red(), theirs->getpixel(Point(x, y)).red()) << name;
        // Beside Latin letters, on one line: each part as wide as its own font makes it.
        EXPECT_EQ(font.width("Sai " + name), font.width("Sai ") + own->width(name)) << name;
        EXPECT_EQ(font.render("Sai " + name, ink_)->width(), font.width("Sai " + name)) << name;
    }
}

}  // namespace
