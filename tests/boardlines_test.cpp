/*
 * Checks how the four corners of a board picture become grid points, stone radii and a line width,
 * and what is drawn from them. Each test builds a BoardLines through linesFor, which leaves the
 * size unset; setBoardSize must come before positions are asked for or anything is drawn. A size
 * may instead bring its own picture, and then there is no grid to ask. Broken conditions are
 * mostly caught as text by stopMessage, and one death test checks the real exit.
 */
#include "board/boardlines.h"

#include <gtest/gtest.h>

#include <string>

#include "stop_capture.h"
#include "theme_fixtures.h"

namespace {

using testing_stops::stopMessage;

std::unique_ptr<BoardLines> linesFor(const theme::Corners& c) {
    // The mode has to agree with the line colour below, which is made as a true colour pixel.
    Color::setTrueColor();
    format::BoardLines section;
    for (int i = 0; i < 4; ++i)
        section.corners[i] = format::Corner{static_cast<std::int16_t>(c.x[i]), static_cast<std::int16_t>(c.y[i])};
    section.lineColor = theme::pixel(3, true);
    return std::unique_ptr<BoardLines>(new BoardLines(section));
}

struct GridPoint {
    int row, col, x, y, radius;
};

struct GridCase {
    const char* what;
    theme::Corners corners;
    int size;
    std::vector<GridPoint> points;
    int lineWidth;
};

TEST(BoardLines, GridOfTheExamples) {
    // Corners go round from the upper left: (100, 40), (500, 40), (560, 560), (40, 560). The top
    // edge is the shorter one, so stones shrink towards it.
    const theme::Corners trapezoid{{100, 500, 560, 40}, {40, 40, 560, 560}};
    // Row 0 is the bottom row, so it has the largest y. On the square 19 board the points are (565
    // - 35) / 18 = 29.4 pixels apart, which gives radius (29.4 - 3) / 2, cut to 13, and line width
    // 13 / 5, cut to 2. The trapezoid's width of 1 is a fifth of its smallest listed radius, 9; 10
    // or 12 would give 2.
    const GridCase cases[] = {
        {"square 19", theme::squareBoard, 19, {{0, 0, 35, 565, 13}, {18, 0, 35, 35, 13}, {9, 9, 300, 300, 13}}, 2},
        {"square 9", theme::squareBoard, 9, {{0, 0, 51, 549, 29}, {8, 8, 549, 51, 29}}, 5},
        {"trapezoid 19", trapezoid, 19, {{0, 0, 55, 546, 12}, {18, 0, 109, 54, 9}, {9, 9, 300, 300, 10}}, 1},
        // One point has no neighbour: its radius is the largest a stone gets,
        // and a fifth of it is more than the width's byte holds.
        {"one point", theme::squareBoard, 1, {{0, 0, 300, 300, BoardLines::MAXRADIUS}}, 255},
    };
    for (const GridCase& c : cases) {
        auto lines = linesFor(c.corners);
        lines->setBoardSize(static_cast<unsigned char>(c.size));
        for (const GridPoint& p : c.points) {
            const Vertex v(static_cast<unsigned char>(p.row), static_cast<unsigned char>(p.col));
            EXPECT_EQ(lines->xPos(v), p.x) << c.what << " row " << p.row << " col " << p.col;
            EXPECT_EQ(lines->yPos(v), p.y) << c.what << " row " << p.row << " col " << p.col;
            EXPECT_EQ(lines->rad(v), p.radius) << c.what << " row " << p.row << " col " << p.col;
        }
        EXPECT_EQ(lines->getLineWidth(), c.lineWidth) << c.what;
    }
    auto square = linesFor(theme::squareBoard);
    square->setBoardSize(19);
    // Rounded positions lie 29 or 30 pixels apart, yet the radius must not flicker from stone to
    // stone: (29 - 3) / 2 and (30 - 3) / 2 both cut to 13.
    for (unsigned char r = 0; r < 19; ++r)
        for (unsigned char col = 0; col < 19; ++col) ASSERT_EQ(square->rad(Vertex(r, col)), 13);
}

// A board of two points a side whose points lie 'pitch' pixels apart; the
// radius (pitch - 3) / 2 sets the line width to a fifth of it.
TEST(BoardLines, LineWidthOffsets) {
    struct Case { int side, lineWidth; std::vector<int> drawn; };
    // The pitch is the side divided by the two points: 74 gives pitch 37, radius 17, width 3; 50
    // gives pitch 25, radius 11, width 2. An even width has its extra pixel on the low side.
    const Case cases[] = {{74, 3, {-1, 0, 1}}, {50, 2, {-1, 0}}};
    for (const Case& c : cases) {
        auto lines = linesFor({{0, c.side, c.side, 0}, {0, 0, c.side, c.side}});
        lines->setBoardSize(2);
        ASSERT_EQ(lines->getLineWidth(), c.lineWidth);
        Surface s(c.side + 10, c.side + 10, Pixelformat(32));
        s.fill(Color(0, 0, 0, 0));
        lines->draw(s, Rect(0, 0, s.width(), s.height()));
        // Halfway between the two rows only the vertical line of column 0 is near x, so no
        // horizontal line adds to the count.
        const int x = lines->xPos(Vertex(0, 0)), yMid = (lines->yPos(Vertex(0, 0)) + lines->yPos(Vertex(1, 0))) / 2;
        std::vector<int> found;
        for (int dx = -3; dx <= 3; ++dx)
            if (s.getpixel(Point(x + dx, yMid)).red() != 0) found.push_back(dx);
        EXPECT_EQ(found, c.drawn) << "side " << c.side;
    }
}

TEST(BoardLines, SpecialSizeBlitsOnlyItsPicture) {
    auto lines = linesFor(theme::squareBoard);
    lines->setBoardSize(theme::placed(5, 6, theme::picture(3, 2, [](int x, int) { return x == 1 ? theme::CLEAR : 7; }, true)), 13);
    EXPECT_EQ(lines->getSize(), 13);

    Surface s(20, 20, Pixelformat(32));
    s.fill(Color(0, 0, 0, 0));
    lines->draw(s, Rect(0, 0, 20, 20));
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) changed += s.getpixel(Point(x, y)).red() != 0;
    // The picture has 3 x 2 pixels and its middle column is clear, so 6 - 2 = 4 are drawn.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(s.getpixel(Point(5, 6)).red(), theme::testColour(7).red());
    // A size with its own picture computes no grid, so asking for a position stops.
    EXPECT_NE(stopMessage([&] { lines->xPos(Vertex(0, 0)); }).find("\"dat != NULL\""), std::string::npos);
}

TEST(BoardLines, BadGridsStop) {
    struct Case { const char* what; theme::Corners corners; int size; const char* message; };
    const Case cases[] = {
        {"one point for all corners", {{5, 5, 5, 5}, {5, 5, 5, 5}}, 19,
         "the board corners of the graphics data file do not make a quadrilateral for the 19 x 19 board"},
        {"points 4 pixels apart", {{0, 76, 76, 0}, {0, 0, 76, 76}}, 19, "under 5 pixels apart"},
        // Grid points are blends of the corners, but rounding makes these
        // parallel lines meet at y = 98304.
        {"lines meeting far off", {{-12041, -26120, -12041, -9786}, {28070, 896, 28070, 17891}}, 9, "off any screen"},
    };
    // In the second case 76 pixels shared by 19 points leave 4 for each, one under the least
    // allowed.
    for (const Case& c : cases) {
        auto lines = linesFor(c.corners);
        EXPECT_NE(stopMessage([&] { lines->setBoardSize(static_cast<unsigned char>(c.size)); }).find(c.message),
                  std::string::npos)
            << c.what;
    }
    auto lines = linesFor(theme::squareBoard);
    // No size has been set yet, so there is neither a grid nor a picture to draw.
    Surface s(4, 4, Pixelformat(32));
    EXPECT_NE(stopMessage([&] { lines->draw(s, Rect(0, 0, 4, 4)); }).find("(dat != NULL) || (lines != NULL)"),
              std::string::npos);
    lines->setBoardSize(9);
    EXPECT_NE(stopMessage([&] { lines->rad(Vertex(9, 0)); }).find("(v.row() < size) && (v.col() < size)"),
              std::string::npos);
    EXPECT_EQ(stopMessage([&] { lines->rad(Vertex(8, 8)); }), "");
}

// Runs in a child process, so the exit code and the message on stderr are those a user would get.
TEST(BoardLinesDeathTest, DegenerateCornersStopTheProgram) {
    auto lines = linesFor({{5, 5, 5, 5}, {5, 5, 5, 5}});
    EXPECT_EXIT(lines->setBoardSize(19), testing::ExitedWithCode(1), "do not make a quadrilateral");
}

}  // namespace
