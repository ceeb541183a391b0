#include "board/stones.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gametypes/board.h"
#include "gfx/image.h"
#include "stop_capture.h"
#include "themefile_writer.h"

namespace {

using testing_stops::stopMessage;
using theme::testColour;

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

// The 19 x 19 board of the square corners: radius 13, (9, 9) at (300, 300).
struct Board19 {
    explicit Board19(const std::string& stonesSection, bool trueColour = true) {
        if (trueColour) Color::setTrueColor(); else theme::useTestPalette();
        theme::Writer w(trueColour);
        w.boardLines();
        std::istringstream lin(w.bytes());
        lines.reset(new BoardLines(lin));
        lines->setBoardSize(19);
        std::istringstream sin(stonesSection);
        stones.reset(new Stones(sin, lines.get()));
        stones->setBoardSize(19);
        rest = sin.rdbuf()->in_avail();
        view.fill(Color(0, 0, 0, 0));
    }
    std::unique_ptr<BoardLines> lines;
    std::unique_ptr<Stones> stones;
    std::streamsize rest;
    Surface view{600, 600, Pixelformat(32)};
};

TEST(Stones, ColourSectionReadsOnlyColours) {
    for (bool tc : {true, false}) {
        theme::Writer w(tc);
        w.stoneColours(1, 2, 4).text("#");
        Board19 b(w.bytes(), tc);
        EXPECT_EQ(b.rest, 1);
        EXPECT_EQ(b.stones->getBlackImage(), nullptr);
        EXPECT_EQ(b.stones->getMarkerImage(), nullptr);
        EXPECT_EQ(b.stones->getBlackColor(), testColour(1));
        EXPECT_EQ(b.stones->getWhiteColor(), testColour(2));
        EXPECT_EQ(b.stones->getMarkerColor(), testColour(4));
    }
}

TEST(Stones, DiscsAtOrdinarySizes) {
    theme::Writer w(true);
    w.stoneColours(1, 2, 4);
    Board19 b(w.bytes());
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
        theme::Writer w(tc);
        w.u16(4).u16(4).sprite(4, 4, theme::solid(1)).sprite(4, 4, theme::solid(2));
        w.text("T").u16(9).u16(9).sprite(9, 9, theme::solid(4));
        Board19 b(w.bytes(), tc);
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
    theme::Writer w(true);
    w.stoneColours();
    Board19 b(w.bytes());
    EXPECT_EQ(b.stones->getVertex(Point(313, 300)), Vertex());  // exactly rad from (300, 300)
    EXPECT_EQ(b.stones->getVertex(Point(312, 300)), Vertex(9, 9));
    EXPECT_EQ(b.stones->getVertex(Point(35, 565)), Vertex(0, 0));
    EXPECT_EQ(b.stones->getVertex(Point(5, 5)), Vertex());
}

TEST(Stones, WrongMarkerStops) {
    theme::Writer w(true);
    w.u16(0).u16(0).colour(1).colour(2).text("X");
    Color::setTrueColor();
    std::istringstream in(w.bytes());
    EXPECT_NE(stopMessage([&] { Stones s(in, nullptr); }).find("\"c == 'T'\", file stones.cpp"), std::string::npos);
}

// Overlays of 3 x 1: overlay j is colour 100 + j in column j % 3. The
// record's mask says which exist.
std::string record(int mask, int w = 3) {
    theme::Writer r(true);
    r.u16(w).u16(1).s16(10).s16(20).sprite(w, 1, theme::solid(1)).u8(mask);
    for (int j = 0; j < 8; ++j)
        if (mask & (0x80 >> j))
            r.sprite(w, 1, [j](int x, int) { return x == j % 3 ? 100 + j : theme::CLEAR; }).text("M");
    return r.text("S").bytes();
}

TEST(StoneData, RecordLayoutAndItsChecks) {
    struct Case { const char* what; std::string bytes; const char* stop; };
    const std::string two = record(0) + record(0);
    const std::string withOverlay = record(128) + record(0);
    std::string noM = record(128);
    noM[noM.size() - 2] = 'x';
    const Case cases[] = {
        {"mask 0: S follows", two, ""},
        {"mask 128: sprite, M, S", withOverlay, ""},
        {"overlay without M", noM + record(0), "\"c == 'M'\", file stonedata.cpp"},
        {"record without S", record(0).substr(0, record(0).size() - 1) + "T" + record(0), "\"c == 'S'\", file stonedata.cpp"},
        {"S after white space", record(0).substr(0, record(0).size() - 1) + " S" + record(0), "\"c == 'S'\""},
    };
    for (const Case& c : cases) {
        Color::setTrueColor();
        std::istringstream in(c.bytes + "#");
        StoneData d;
        const std::string stop = stopMessage([&] { d.load(in, 1); });
        if (*c.stop == 0) {
            EXPECT_EQ(stop, "") << c.what;
            EXPECT_EQ(in.get(), '#') << c.what;
        } else {
            EXPECT_NE(stop.find(c.stop), std::string::npos) << c.what << ": " << stop;
        }
    }
}

// Pictures are shared by size and bytes: the same sprite at another size, or
// another sprite of the same size, is a picture of its own.
TEST(StoneData, RecordsStoringTheSameSpriteShareOnePicture) {
    struct Case { const char* what; std::string bytes; bool shared; std::size_t pictures; };
    theme::Writer other(true);
    other.u16(3).u16(1).s16(10).s16(20).sprite(3, 1, theme::solid(2)).u8(0).text("S");
    const Case cases[] = {
        {"same bytes", record(0) + record(0), true, 1},
        {"same bytes, other width", record(0) + record(0, 4), false, 2},
        {"other bytes", record(0) + other.bytes(), false, 2},
        {"overlays differ from the stone", record(0x90) + record(0x90), true, 3},
    };
    for (const Case& c : cases) {
        Color::setTrueColor();
        std::istringstream in(c.bytes);
        StoneData d;
        d.load(in, 1);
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
    Color::setTrueColor();
    std::istringstream in(record(0xFF) + record(0));
    StoneData d;
    d.load(in, 1);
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
        if (tc) Color::setTrueColor(); else theme::useTestPalette();
        theme::Writer w(tc);
        w.u16(0).u16(0).colour(1).colour(2).text("T").u16(markerSide).u16(markerSide);
        if (markerSide) w.sprite(markerSide, markerSide, theme::solid(4)); else w.colour(4);
        std::istringstream sin(w.bytes());
        stones.reset(new Stones(sin, nullptr));
        theme::Writer corners(tc), data(tc);
        corners.boardLines();
        std::istringstream cin(corners.bytes());
        BoardLines lines(cin);
        data.specialData(5);
        std::istringstream din(data.bytes());
        lines.setBoardSize(din, 5);
        stones->setBoardSize(din, 5);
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
