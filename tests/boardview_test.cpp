// The board view: what each operation draws into the off-screen picture and
// which rectangle it reports, on small themes written by the tests and with a
// game refereed by the scripted engine.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "board/datafile.h"
#include "enginetesting.h"
#include "game/game.h"
#include "stop_capture.h"
#include "theme_fixtures.h"

namespace {

using theme::testColour;

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

// The simple theme: plain background 9, 3D panel, black 1, white 2, marker 4,
// lines 3 on the 19 x 19 square board (radius 13, line width 2), owners 5 and 6;
// with theme::specialSize 5 when asked.
std::string viewTheme(bool withSpecialFive) {
    format::Theme t = theme::simpleModel(false);
    if (withSpecialFive) t.specialSizes = {theme::specialSize(5, false)};
    return theme::themeFile(t);
}

class BoardViewTest : public testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<Datafile>(themeBytes, theme::labelFont);
        view->setBoardSize(19);
        view->repaint();
        view->getUpdateRect();
    }

    // Two humans; the scripted engine referees with 'script'.
    void startGame(const std::string& script = "") {
        std::istringstream settings("boardsize 19\nblack 0\nwhite 0\ncontroller 1\ncomputer1 " +
                                    scriptedEngine(dir, "referee", script) + "\n");
        options.load(settings);
        game = std::make_unique<Game>(options);
    }
    Color at(int x, int y) { return rgb(view->getSurface()->getpixel(Point(x, y))); }
    Rect stone(const Vertex& v) { return view->getStones().getStoneRect(v, true); }

    TempDir dir;
    std::istringstream themeBytes{viewTheme(true)};
    std::unique_ptr<Datafile> view;
    Options options;
    std::unique_ptr<Game> game;
};

const Vertex D4(3, 3), D5(4, 3), E4(3, 4);
const Point D4centre(123, 477);  // corners (20, 20)-(580, 580), 19 lines

TEST_F(BoardViewTest, UpdateRectIsHandedOutOnce) {
    view->repaint();
    EXPECT_EQ(view->getUpdateRect(), Rect(0, 0, 800, 600));
    EXPECT_TRUE(view->getUpdateRect().isEmpty());
}

TEST_F(BoardViewTest, MoveIsDrawnWithTheMarkerAndThePassTakesItAway) {
    startGame();
    ASSERT_TRUE(game->blackM(D4));
    view->updateBoard(game->getBoard(), game->getLast());
    EXPECT_EQ(view->getUpdateRect(), stone(D4));
    EXPECT_EQ(stone(D4), Rect(110, 464, 27, 27));
    EXPECT_EQ(at(D4centre.getX(), D4centre.getY()), testColour(4));  // the marker
    EXPECT_EQ(at(D4centre.getX() + 8, D4centre.getY()), testColour(1));

    // Nothing changed: the last stone is drawn again, without and with the marker.
    view->updateBoard(game->getBoard(), game->getLast());
    EXPECT_EQ(view->getUpdateRect(), stone(D4));

    game->whiteP();
    view->updateBoard(game->getBoard(), game->getLast());
    EXPECT_EQ(at(D4centre.getX(), D4centre.getY()), testColour(1)) << "the marker stayed after the pass";
    EXPECT_EQ(view->getUpdateRect(), stone(D4));
}

TEST_F(BoardViewTest, CapturedStoneLeavesAndItsNeighbourIsDrawnAgain) {
    // The scripted referee knows no captures: its colour answers are given in
    // the order of the walks. Black D4: D4, D3, C4, D5, E4. White E4: E4, E3,
    // then D4, which it says is gone.
    std::string script;
    for (const char* colour : {"black", "empty", "empty", "empty", "empty", "white", "empty", "empty"})
        script += std::string("color =%n ") + colour + "\\n\\n\n";
    startGame(script);
    ASSERT_TRUE(game->blackM(D4));
    view->updateBoard(game->getBoard(), game->getLast());
    view->getUpdateRect();
    ASSERT_TRUE(game->whiteM(E4));
    ASSERT_EQ(game->getBoard().getVertex(D4), Board::EMPTY);
    view->updateBoard(game->getBoard(), game->getLast());

    EXPECT_EQ(view->getUpdateRect(), stone(D4).unite(stone(E4)));
    EXPECT_EQ(at(D4centre.getX() + 8, D4centre.getY() + 8), testColour(9)) << "background where D4 was";
    EXPECT_EQ(at(D4centre.getX(), D4centre.getY() + 8), testColour(3)) << "its line drawn again";
    // E4's stone overlaps D4's rectangle and is drawn again over the repaint.
    EXPECT_EQ(at(D4centre.getX() + 17, D4centre.getY()), testColour(2));
}

// New on a smaller board: the last move of the game before, off the new
// board, is no longer marked (it stopped the program).
TEST_F(BoardViewTest, ASmallerBoardForgetsTheLastMoveOfTheBoardBefore) {
    const Vertex Q16(15, 15);
    Board before(19);
    before.setVertex(Q16, Board::BLACK);
    view->updateBoard(before, Q16);
    view->setBoardSize(13);
    view->repaint();
    view->updateBoard(Board(13), Vertex());
    EXPECT_FALSE(view->getUpdateRect().isEmpty());
}

TEST_F(BoardViewTest, UpdateVertexOfAnEmptyPointThatIsShownEmptyAddsNothing) {
    view->updateVertex(D5, Board::EMPTY);
    EXPECT_TRUE(view->getUpdateRect().isEmpty());
}

TEST_F(BoardViewTest, ReleaseRepaintsExactlyTheButton) {
    const Color before = at(621, 21);  // the bevel: light when up, shadow when pressed
    view->pressButton(0);
    EXPECT_EQ(view->getUpdateRect(), view->getButtonRect(0));
    EXPECT_FALSE(at(621, 21) == before);
    view->releaseButton(0);
    EXPECT_EQ(view->getUpdateRect(), view->getPanel().getButtonImageRect(0));
    EXPECT_EQ(at(621, 21), before);
}

// The count: a small square of the owner's colour on an owned point, the
// dead stone on it faded half into the board, and not a pixel changed
// outside the points' stones; a new game's repaint takes it all away.
TEST_F(BoardViewTest, TerritoryIsASmallSquareAndDeadStonesFade) {
    const Point E4centre(D4centre.getX() + 31, D4centre.getY());  // 560 / 18 pixels apart
    const Color ground = at(E4centre.getX() + 10, E4centre.getY());
    Board position(19);
    position.setVertex(E4, Board::WHITE);
    view->updateBoard(position, Vertex());
    const Surface board(*view->getSurface());
    Board owner(19);
    owner.setVertex(D4, Board::BLACK);  // territory
    owner.setVertex(E4, Board::BLACK);  // a dead white stone
    const Color underD4 = at(D4centre.getX() + 7, D4centre.getY());
    const Color whiteEdge = at(E4centre.getX() + 10, E4centre.getY());
    view->drawOwnership(owner);

    const Color square = rgb(testColour(5));
    EXPECT_EQ(at(D4centre.getX(), D4centre.getY()), square);
    EXPECT_EQ(at(E4centre.getX(), E4centre.getY()), square);
    EXPECT_EQ(at(D4centre.getX() + 7, D4centre.getY()), underD4) << "the square is small: 2/5 of the stone";
    const Color faded = at(E4centre.getX() + 10, E4centre.getY());
    EXPECT_NEAR(faded.red(), (whiteEdge.red() + ground.red()) / 2, 2);
    EXPECT_NEAR(faded.blue(), (whiteEdge.blue() + ground.blue()) / 2, 2);
    int changedOutside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const Point p(x, y);
            if (stone(D4).contains(p) || stone(E4).contains(p)) continue;
            if (!(rgb(board.getpixel(p)) == at(x, y))) ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);

    view->removeOwnership();
    EXPECT_EQ(at(D4centre.getX(), D4centre.getY()), rgb(board.getpixel(D4centre)));
    EXPECT_EQ(at(E4centre.getX() + 10, E4centre.getY()), whiteEdge);
}

// A size with hand-made pictures has no computed grid: the squares sit on
// the stone pictures (A1's: 24 pixels a side at (100, 180)).
TEST_F(BoardViewTest, TerritoryAtASpecialSizeSitsOnTheStonePictures) {
    testing::internal::CaptureStdout();
    view->setBoardSize(5);
    testing::internal::GetCapturedStdout();
    view->repaint();
    Board owner(5);
    owner.setVertex(Vertex(0, 0), Board::WHITE);
    const Point centre(112, 192);
    const Color outside = at(centre.getX() + 6, centre.getY());
    view->drawOwnership(owner);
    EXPECT_EQ(at(centre.getX(), centre.getY()), rgb(testColour(6)));
    EXPECT_EQ(at(centre.getX() + 4, centre.getY() + 4), rgb(testColour(6)));
    EXPECT_EQ(at(centre.getX() + 6, centre.getY()), outside);
}

TEST_F(BoardViewTest, SpecialSizeIsAnnounced) {
    testing::internal::CaptureStdout();
    view->setBoardSize(9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    view->setBoardSize(5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "  loading special board size 5\n");
    view->repaint();
    EXPECT_EQ(at(90, 90), testColour(3)) << "the size's own lines picture";
    EXPECT_EQ(view->getVertex(Point(101, 101)), Vertex(4, 0));
}

TEST_F(BoardViewTest, BadColoursAndPointsStop) {
    EXPECT_DEATH(view->updateVertex(D4, static_cast<Board::Colour>(3)), "\\(color == Board::EMPTY\\) \\|\\| \\(color == Board::BLACK\\)");
    EXPECT_DEATH(view->updateVertex(Vertex(19, 0), Board::BLACK), "\\(v.row\\(\\) < boardSize\\)");
    EXPECT_DEATH(view->setBoardSize(22), "sz <= MAXBOARDSIZE");
}

}  // namespace
