// What is drawn over the board view and taken away again: the stone under
// the pointer and the move numbers. Each changes only its own point's
// pixels and leaves the picture exactly as it found it.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "board/datafile.h"
#include "board/movenumbers.h"
#include "board/pointerstone.h"
#include "theme_fixtures.h"

namespace {

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

class BoardOverlaysTest : public testing::Test {
protected:
    // Reading the update rectangle also empties it. The last call drops what the first repaint
    // left there, so that a test sees only its own changes.
    void SetUp() override {
        view = std::make_unique<Datafile>(themeBytes, theme::labelFont);
        view->setBoardSize(19);
        view->repaint();
        view->getUpdateRect();
    }
    // The pixels that differ from 'before', and the smallest rectangle around them.
    int changed(const Surface& before, Rect* around = nullptr) {
        // The bounds start at the far edges, so the first differing pixel replaces all four. Right
        // and bottom are kept one past the last such pixel, which makes the differences below the
        // width and height.
        int n = 0, left = 800, top = 600, right = 0, bottom = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (!(rgb(before.getpixel(Point(x, y))) == rgb(view->getSurface()->getpixel(Point(x, y))))) {
                    ++n;
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
                }
        // Without a difference the bounds are still inside out, hence the empty rectangle.
        if (around) *around = n ? Rect(left, top, right - left, bottom - top) : Rect::empty;
        return n;
    }
    // The union grows as soon as 'inner' sticks out by a pixel, so it equals 'outer' only when
    // nothing does.
    bool inside(const Rect& inner, const Rect& outer) { return inner.unite(outer) == outer; }

    // Declared before the view that is built from it, so it is destroyed after the view.
    std::istringstream themeBytes{theme::themeFile(theme::simpleModel(false))};
    std::unique_ptr<Datafile> view;
};

// Row first, then column, both counted from 0; the letters skip I, which makes Q column 15.
const Vertex D4(3, 3), E4(3, 4), Q16(15, 15);

TEST_F(BoardOverlaysTest, ThePointerStoneIsTranslucentOnItsPointAndLeavesNoTrace) {
    const Surface before(*view->getSurface());
    PointerStone pointer(*view);
    const Rect d4 = view->getStones().getStoneRect(D4, true);
    const Point centre((d4.getUpperLeft().getX() + d4.getLowerRight().getX()) / 2,
                       (d4.getUpperLeft().getY() + d4.getLowerRight().getY()) / 2);
    pointer.show(D4, true);
    Rect around;
    EXPECT_GT(changed(before, &around), 0);
    EXPECT_TRUE(inside(around, d4)) << "only D4's stone";
    const Color ground = rgb(before.getpixel(centre)), black = rgb(theme::testColour(1));
    const Color mixed = rgb(view->getSurface()->getpixel(centre));
    // An even blend, with 2 to spare for rounding: a ground of 200 under a stone of 20 should give
    // about 110.
    EXPECT_NEAR(mixed.red(), (ground.red() + black.red()) / 2, 2) << "half the stone, half the board";
    EXPECT_EQ(view->getUpdateRect(), d4);

    pointer.show(D4, true);  // the same: nothing drawn
    EXPECT_TRUE(view->getUpdateRect().isEmpty());
    // One show both restores the old point and draws the new one, so the update rectangle has to
    // cover the two together.
    pointer.show(E4, false);  // moved: D4 as it was, E4 white
    EXPECT_TRUE(inside(view->getUpdateRect(), d4.unite(view->getStones().getStoneRect(E4, false))));
    pointer.show(Vertex(), true);  // off the board
    EXPECT_EQ(changed(before), 0);
}

// Which stones carry a number: the latest move on each point that still
// holds its stone, over all moves or the last ten.
TEST(MoveNumbersTest, TheStonesThatCarryANumber) {
    const Vertex A1(0, 0), B1(0, 1), C1(0, 2);
    // Black A1, white B1, a pass, black C1 ... then A1 taken and played again by white.
    std::vector<Move> moves{{A1, true}, {B1, false}, {Vertex(), true}, {C1, false}};
    // Moves 5 to 14, one for each c and numbered like it, odd ones black. The pass before them
    // counted as move 3.
    for (unsigned char c = 5; c < 15; ++c) moves.push_back({Vertex(10, c), c % 2 == 1});
    moves.push_back({A1, false});  // move 15
    Board board(19);
    // Stones are only set, with no captures worked out: the later white stone on A1 replaces the
    // black one, and B1 is emptied by hand below.
    for (const Move& m : moves)
        if (m.vertex.isValid()) board.setVertex(m.vertex, m.black ? Board::BLACK : Board::WHITE);
    board.setVertex(B1, Board::EMPTY);  // taken

    struct Case {
        MoveNumbering numbering;
        size_t count;
        int oldest;
    };
    // The last ten are moves 6 to 15, all still standing. Over all 15 moves, three drop out: move
    // 1, played over by 15, move 2, taken, and move 3, the pass. That leaves 12, the oldest being
    // 4.
    for (const Case& c : {Case{MoveNumbering::Off, 0, 0}, Case{MoveNumbering::LastTen, 10, 6}, Case{MoveNumbering::All, 12, 4}}) {
        const std::vector<NumberedStone> stones = numberedStones(moves, board, c.numbering);
        EXPECT_EQ(stones.size(), c.count) << numberingWord(c.numbering);
        int oldest = 1 << 20;
        for (const NumberedStone& s : stones) {
            oldest = std::min(oldest, s.number);
            EXPECT_FALSE(s.point == B1) << "a stone taken shows no number";
            if (s.point == A1) {
                EXPECT_EQ(s.number, 15) << "the latest move on the point";
            }
        }
        // With numbering off there is no stone, and 'oldest' would still hold its starting value.
        if (c.count) {
            EXPECT_EQ(oldest, c.oldest) << numberingWord(c.numbering);
        }
    }
    MoveNumbering n = MoveNumbering::Off;
    // The order of a full round from off. Each word must also read back as the setting it names.
    for (const char* word : {"last", "all", "off"}) {
        n = nextNumbering(n);
        EXPECT_STREQ(numberingWord(n), word);
        MoveNumbering read = MoveNumbering::Off;
        EXPECT_TRUE(readNumbering(word, read));
        EXPECT_EQ(read, n);
    }
    EXPECT_FALSE(readNumbering("ten", n));
}

TEST_F(BoardOverlaysTest, NumbersStayOnTheirStonesInTheContrastingColour) {
    Board board(19);
    board.setVertex(D4, Board::BLACK);
    board.setVertex(Q16, Board::WHITE);
    view->updateBoard(board, Vertex());
    view->getUpdateRect();
    // Taken with the stones already on the board, so only the digits count as changes.
    const Surface before(*view->getSurface());
    MoveNumbers numbers(*view, 19);
    numbers.show({{D4, 1, true}, {Q16, 188, false}});
    // Counts light pixels on the black stone and dark ones on the white stone; a few of each prove
    // that digits were drawn in the contrasting colour.
    int whiteOnBlack = 0, blackOnWhite = 0;
    for (const auto& [v, black] : {std::pair{D4, true}, std::pair{Q16, false}}) {
        const Rect r = view->getStones().getStoneRect(v, black);
        for (int y = r.getUpperLeft().getY(); y < r.getLowerRight().getY(); ++y)
            for (int x = r.getUpperLeft().getX(); x < r.getLowerRight().getX(); ++x) {
                const Color c = rgb(view->getSurface()->getpixel(Point(x, y)));
                if (black && c.red() > 200 && c.green() > 200) ++whiteOnBlack;
                if (!black && c.red() < 40 && c.green() < 40 && c.blue() < 40) ++blackOnWhite;
            }
    }
    EXPECT_GT(whiteOnBlack, 3);
    EXPECT_GT(blackOnWhite, 3);
    Rect around;
    changed(before, &around);
    EXPECT_TRUE(inside(around, view->getStones().getStoneRect(D4, true).unite(view->getStones().getStoneRect(Q16, false))));
    // Shown twice before clearing: had the second call saved the picture with the digits on it,
    // clear would put those digits back.
    numbers.show({{D4, 1, true}, {Q16, 188, false}});
    numbers.clear();
    EXPECT_EQ(changed(before), 0);
}

}  // namespace
