#include "board/stones.h"

#include <gtest/gtest.h>

#include <string>

#include "gametypes/board.h"
#include "gfx/image.h"
#include "theme_fixtures.h"

namespace {

using theme::testColour;

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

// The 19 x 19 board of the square corners: radius 13, (9, 9) at (300, 300).
struct Board19 {
    explicit Board19(const format::Stones& section, bool trueColour = true) {
        theme::useMode(trueColour);
        lines.reset(new BoardLines(theme::squareLines(trueColour)));
        lines->setBoardSize(19);
        stones.reset(new Stones(section, lines.get()));
        stones->setBoardSize(19);
        view.fill(Color(0, 0, 0, 0));
    }
    std::unique_ptr<BoardLines> lines;
    std::unique_ptr<Stones> stones;
    Surface view{600, 600, Pixelformat(32)};
};

TEST(Stones, ColourSectionReadsOnlyColours) {
    for (bool tc : {true, false}) {
        Board19 b(theme::stoneColours(tc, 1, 2, 4), tc);
        EXPECT_EQ(b.stones->getBlackImage(), nullptr);
        EXPECT_EQ(b.stones->getMarkerImage(), nullptr);
        EXPECT_EQ(b.stones->getBlackColor(), testColour(1));
        EXPECT_EQ(b.stones->getWhiteColor(), testColour(2));
        EXPECT_EQ(b.stones->getMarkerColor(), testColour(4));
    }
}

TEST(Stones, DiscsAtOrdinarySizes) {
    Board19 b(theme::stoneColours(true, 1, 2, 4));
    const Vertex centre(9, 9);
    const Rect r = b.stones->putStone(b.view, centre, true, 0, 0, 0, 0);
    EXPECT_EQ(r, Rect(287, 287, 27, 27));
    EXPECT_EQ(b.stones->getStoneRect(centre, true), r);
    EXPECT_EQ(rgb(b.view.getpixel(Point(287, 300))), testColour(1));
    EXPECT_EQ(rgb(b.view.getpixel(Point(313, 300))), testColour(1));
    EXPECT_EQ(rgb(b.view.getpixel(Point(286, 300))), Color(0, 0, 0, 0));

    EXPECT_EQ(b.stones->setMarker(b.view, centre), r);
    EXPECT_EQ(rgb(b.view.getpixel(Point(303, 300))), testColour(4));  // radius 13 / 4 = 3
    EXPECT_EQ(rgb(b.view.getpixel(Point(304, 300))), testColour(1));
}

// Pictures stand centred on the point; the marker picture is cut to the
// stone's rectangle, so it never reaches beyond what the view repaints.
TEST(Stones, PicturesAtOrdinarySizesStandCentred) {
    for (bool tc : {true, false}) {
        format::Stones section;
        section.black = theme::picture(4, 4, theme::solid(1), tc);
        section.white = theme::picture(4, 4, theme::solid(2), tc);
        section.marker = theme::picture(9, 9, theme::solid(4), tc);
        Board19 b(section, tc);
        const Vertex v(9, 9);
        const Rect r = b.stones->putStone(b.view, v, false, 0, 0, 0, 0);
        EXPECT_EQ(r, Rect(298, 298, 4, 4));
        EXPECT_EQ(b.stones->getStoneRect(v, false), r);
        EXPECT_EQ(rgb(b.view.getpixel(Point(298, 298))), testColour(2));
        b.stones->setMarker(b.view, v);
        for (int y = 290; y < 310; ++y)
            for (int x = 290; x < 310; ++x) {
                const Color want = r.contains(Point(x, y)) ? testColour(4) : Color(0, 0, 0, 0);
                ASSERT_EQ(rgb(b.view.getpixel(Point(x, y))), want) << x << ", " << y;
            }
    }
}

TEST(Stones, HitTestAtOrdinarySizesExcludesTheRim) {
    Board19 b(theme::stoneColours(true));
    EXPECT_EQ(b.stones->getVertex(Point(313, 300)), Vertex());  // exactly rad from (300, 300)
    EXPECT_EQ(b.stones->getVertex(Point(312, 300)), Vertex(9, 9));
    EXPECT_EQ(b.stones->getVertex(Point(35, 565)), Vertex(0, 0));
    EXPECT_EQ(b.stones->getVertex(Point(5, 5)), Vertex());
}

// Overlays of 3 x 1: overlay j is colour 100 + j in column j % 3. The
// record's mask says which exist.
format::StoneRecord record(int mask, int w = 3, int colour = 1) {
    format::StoneRecord r{theme::placed(10, 20, theme::picture(w, 1, theme::solid(colour), true)), {}};
    for (int j = 0; j < 8; ++j)
        if (mask & (0x80 >> j))
            r.overlays[j] = theme::picture(w, 1, [j](int x, int) { return x == j % 3 ? 100 + j : theme::CLEAR; }, true);
    return r;
}

// A board of one point from its black and its white record.
std::unique_ptr<StoneData> onePoint(const format::StoneRecord& black, const format::StoneRecord& white) {
    Color::setTrueColor();
    auto d = std::make_unique<StoneData>(1);
    d->add(black);
    EXPECT_FALSE(d->full());
    d->add(white);
    EXPECT_TRUE(d->full());
    return d;
}

// Pictures are shared by size and pixels: the same sprite at another size, or
// another sprite of the same size, is a picture of its own.
TEST(StoneData, RecordsStoringTheSameSpriteShareOnePicture) {
    struct Case { const char* what; format::StoneRecord black, white; bool shared; std::size_t pictures; };
    const Case cases[] = {
        {"same pixels", record(0), record(0), true, 1},
        {"same pixels, other width", record(0), record(0, 4), false, 2},
        {"other pixels", record(0), record(0, 3, 2), false, 2},
        {"overlays differ from the stone", record(0x90), record(0x90), true, 3},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<StoneData> data = onePoint(c.black, c.white);
        const StoneData& d = *data;
        const Stone &black = d.record(Vertex(0, 0), true), &white = d.record(Vertex(0, 0), false);
        EXPECT_EQ(black.image == white.image, c.shared) << c.what;
        EXPECT_EQ(black.overlay, white.overlay) << c.what;
        EXPECT_EQ(d.pictureCount(), c.pictures) << c.what;
    }
}

// A black stone with a white right neighbour and a black left one gets
// overlay 3, then overlay 5; overlays 3 and 0 share a column, so the last
// laid shows there.
TEST(StoneData, OverlaysFollowTheNeighbours) {
    const std::unique_ptr<StoneData> data = onePoint(record(0xFF), record(0));
    StoneData& d = *data;
    Surface view(40, 40, Pixelformat(32));
    view.fill(Color(0, 0, 0, 0));
    const Rect r = d.draw(view, Vertex(0, 0), true, Board::EMPTY, Board::WHITE, Board::EMPTY, Board::BLACK);
    EXPECT_EQ(r, Rect(10, 20, 3, 1));
    EXPECT_EQ(rgb(view.getpixel(Point(10, 20))), testColour(103));  // overlay 3 in column 0
    EXPECT_EQ(rgb(view.getpixel(Point(11, 20))), testColour(1));    // no overlay in column 1 (1, 4, 7 absent)
    EXPECT_EQ(rgb(view.getpixel(Point(12, 20))), testColour(105));  // overlay 5 in column 2

    d.draw(view, Vertex(0, 0), true, Board::BLACK, Board::EMPTY, Board::EMPTY, Board::BLACK);
    EXPECT_EQ(rgb(view.getpixel(Point(10, 20))), testColour(103));  // 0 then 3
    d.draw(view, Vertex(0, 0), true, Board::BLACK, Board::EMPTY, Board::EMPTY, Board::EMPTY);
    EXPECT_EQ(rgb(view.getpixel(Point(10, 20))), testColour(100));
}

// Special size 5 of the writer: 24 x 24 pictures at a 20-pixel pitch, so
// each overlaps its neighbours by 4 pixels.
struct Special5 {
    explicit Special5(bool tc, int markerSide = 0) {
        theme::useMode(tc);
        format::Stones section = theme::stoneColours(tc);
        if (markerSide) section.marker = theme::picture(markerSide, markerSide, theme::solid(4), tc);
        stones.reset(new Stones(section, nullptr));
        const format::SpecialSize special = theme::specialSize(5, tc);
        auto data = std::make_unique<StoneData>(5);
        for (const format::StoneRecord& r : special.records) data->add(r);
        stones->setBoardSize(std::move(data));
    }
    std::unique_ptr<Stones> stones;
};

TEST(StoneData, HitTestAtSpecialSizes) {
    for (bool tc : {false, true}) {
        Special5 s(tc);
        Stones& st = *s.stones;
        // Row 4 is the top row: (4, 0) has its picture at (100, 100).
        EXPECT_EQ(st.getStoneRect(Vertex(4, 0), true), Rect(100, 100, 24, 24));
        EXPECT_EQ(st.getVertex(Point(100, 110)), Vertex()) << "first column";
        EXPECT_EQ(st.getVertex(Point(110, 100)), Vertex()) << "first row";
        EXPECT_EQ(st.getVertex(Point(101, 101)), Vertex(4, 0));
        // (121, 121) lies in the pictures of (4, 0), (4, 1), (3, 0), (3, 1):
        // the lowest row, then the lowest column wins.
        EXPECT_EQ(st.getVertex(Point(121, 121)), Vertex(3, 0));
        EXPECT_EQ(st.getVertex(Point(121, 110)), Vertex(4, 0));
        EXPECT_EQ(st.getVertex(Point(500, 500)), Vertex());
    }
}

TEST(StoneData, MarkerAtSpecialSizesIsCentredOnTheBlackPicture) {
    Special5 s(true);
    Surface view(300, 300, Pixelformat(32));
    view.fill(Color(0, 0, 0, 0));
    const Rect r = s.stones->putStone(view, Vertex(4, 0), false, 0, 0, 0, 0);
    EXPECT_EQ(r, Rect(100, 100, 24, 24));
    s.stones->setMarker(view, Vertex(4, 0));
    EXPECT_EQ(rgb(view.getpixel(Point(112, 112))), testColour(4));  // radius 24 / 6 = 4
    EXPECT_EQ(rgb(view.getpixel(Point(116, 112))), testColour(4));
    EXPECT_EQ(rgb(view.getpixel(Point(117, 112))), testColour(2));

    // A marker picture of 30 x 30 centred on (112, 112), cut to the picture.
    Special5 pictures(false, 30);
    view.fill(Color(0, 0, 0, 0));
    pictures.stones->putStone(view, Vertex(4, 0), true, 0, 0, 0, 0);
    pictures.stones->setMarker(view, Vertex(4, 0));
    for (int y = 90; y < 135; ++y)
        for (int x = 90; x < 135; ++x)
            ASSERT_EQ(rgb(view.getpixel(Point(x, y))), r.contains(Point(x, y)) ? testColour(4) : Color(0, 0, 0, 0))
                << x << ", " << y;
}

}  // namespace
