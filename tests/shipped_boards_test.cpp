// The hand-made boards of the shipped themes, loaded as the program loads
// them: every stone and the marker sit on the point the program computes,
// the painted lines cross there, star points mark the usual points and no
// others, and every line is labelled on all four sides of the board.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "theme_fixtures.h"

namespace {

struct Case {
    const char* theme;
    int size;
    std::vector<const char*> stars;
};

const std::vector<const char*> kStars9 = {"C3", "G3", "E5", "C7", "G7"};
const std::vector<const char*> kStars13 = {"D4", "K4", "G7", "D10", "K10"};
const std::vector<const char*> kStars19 = {"D4", "K4", "Q4", "D10", "K10", "Q10", "D16", "K16", "Q16"};

void PrintTo(const Case& c, std::ostream* os) { *os << c.theme << " " << c.size; }

int brightness(const Color& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }
// The line colours of the shipped themes are near black (about 25), their
// grounds light (the darkest grain of the wood about 85).
bool dark(const Color& c) { return brightness(c) < 60; }

struct Spot {
    int x, y, radius;
};

class ShippedBoard : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        themeBytes.open(std::string(VOREL_BUILD_DIR "/") + GetParam().theme + ".vgf", std::ios::binary);
        view = std::make_unique<Datafile>(themeBytes, theme::labelFont);
        n = GetParam().size;
        ASSERT_NE(view->getSpecialPos(static_cast<unsigned char>(n)), 0) << "no hand-made board of this size";
        // The grid the program computes from the corners, before the
        // hand-made board replaces it.
        view->getBoardLines().setBoardSize(static_cast<unsigned char>(n));
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const Vertex v(static_cast<unsigned char>(r), static_cast<unsigned char>(c));
                grid.push_back({view->getBoardLines().xPos(v), view->getBoardLines().yPos(v), view->getBoardLines().rad(v)});
            }
        view->setBoardSize(static_cast<unsigned char>(n));
        view->repaint();
    }
    const Spot& at(int row, int col) const { return grid[std::size_t(row) * n + col]; }
    Color pixel(int x, int y) const { return view->getSurface()->getpixel(Point(x, y)); }
    bool inkIn(int l, int t, int r, int b) const {  // corners included
        for (int y = std::max(t, 0); y <= std::min(b, view->getYResolution() - 1); ++y)
            for (int x = std::max(l, 0); x <= std::min(r, view->getXResolution() - 1); ++x)
                if (dark(pixel(x, y))) return true;
        return false;
    }

    std::ifstream themeBytes;
    std::unique_ptr<Datafile> view;
    int n = 0;
    std::vector<Spot> grid;
};

TEST_P(ShippedBoard, StonesAndMarkerSitOnTheProgramsPoints) {
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (bool black : {true, false}) {
                const Rect s = view->getStones().getStoneRect(Vertex(r, c), black);
                EXPECT_EQ(s.getUpperLeft().getX() + s.width() / 2, at(r, c).x) << r << "," << c;
                EXPECT_EQ(s.getUpperLeft().getY() + s.height() / 2, at(r, c).y) << r << "," << c;
            }
    // The marker's red pixels centre on the point.
    for (auto [r, c] : {std::pair{0, 0}, {n - 1, n - 1}, {n / 2, n / 2}, {0, n - 1}}) {
        const Vertex v(static_cast<unsigned char>(r), static_cast<unsigned char>(c));
        view->updateVertex(v, Board::BLACK, true);
        const Rect s = view->getStones().getStoneRect(v, true);
        long sx = 0, sy = 0, count = 0;
        for (int y = s.getUpperLeft().getY(); y < s.getLowerRight().getY(); ++y)
            for (int x = s.getUpperLeft().getX(); x < s.getLowerRight().getX(); ++x) {
                const Color p = pixel(x, y);
                if (p.red() > 150 && p.green() < 80) sx += x, sy += y, ++count;
            }
        ASSERT_GT(count, 0) << "no marker on " << r << "," << c;
        EXPECT_EQ(sx / count, at(r, c).x);
        EXPECT_EQ(sy / count, at(r, c).y);
    }
}

// A rule-made board stores the same few pictures at nearly every point:
// loading them once each keeps a 19 x 19 board to a few hundred surfaces
// instead of thousands.
TEST_P(ShippedBoard, PointsThatStoreTheSamePictureShareOneSurface) {
    const StoneData& d = *view->getStones().getStoneData();
    std::size_t stored = 0;
    std::set<const Surface*> distinct;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (bool black : {true, false}) {
                const Stone& s = d.record(Vertex(r, c), black);
                for (const Surface* p : s.overlay)
                    if (p) ++stored, distinct.insert(p);
                ++stored, distinct.insert(s.image);
            }
    EXPECT_EQ(distinct.size(), d.pictureCount());
    EXPECT_LT(d.pictureCount() * 20, stored) << d.pictureCount() << " of " << stored;
}

TEST_P(ShippedBoard, LinesCrossOnThePointsAndStarPointsMarkTheUsualOnes) {
    std::vector<bool> star(std::size_t(n) * n);
    for (const char* name : GetParam().stars) {
        Vertex v;
        ASSERT_TRUE(parseVertex(name, v));
        star[std::size_t(v.row()) * n + v.col()] = true;
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const Spot& p = at(r, c);
            EXPECT_TRUE(dark(pixel(p.x, p.y))) << "no lines cross at " << r << "," << c;
            // Off the lines but within a star point's disc.
            EXPECT_EQ(dark(pixel(p.x - 2, p.y - 2)), bool(star[std::size_t(r) * n + c])) << r << "," << c;
        }
}

TEST_P(ShippedBoard, EveryLineIsLabelledOnFourSidesAndTheCornersAreBare) {
    const Spot first = at(n - 1, 0), last = at(0, n - 1);  // upper left, lower right
    const int r = first.radius, q = (at(0, 1).x - at(0, 0).x) / 3;
    const int left = first.x - r - 2, top = first.y - r - 2, right = last.x + r + 2, bottom = last.y + r + 2;
    for (int i = 0; i < n; ++i) {
        const int x = at(0, i).x, y = at(i, 0).y;
        EXPECT_TRUE(inkIn(x - q, 0, x + q, top)) << "column " << i << " above";
        EXPECT_TRUE(inkIn(x - q, bottom, x + q, last.y + first.y)) << "column " << i << " below";
        EXPECT_TRUE(inkIn(0, y - q, left, y + q)) << "row " << i << " on the left";
        EXPECT_TRUE(inkIn(right, y - q, last.x + first.x, y + q)) << "row " << i << " on the right";
    }
    EXPECT_FALSE(inkIn(0, 0, left, top));
    EXPECT_FALSE(inkIn(right, bottom, last.x + first.x, last.y + first.y));
}

INSTANTIATE_TEST_SUITE_P(Themes, ShippedBoard,
                         testing::Values(Case{"default", 9, kStars9}, Case{"default", 13, kStars13},
                                         Case{"default", 19, kStars19}, Case{"large", 9, kStars9},
                                         Case{"large", 13, kStars13}, Case{"large", 19, kStars19},
                                         Case{"panel", 19, kStars19}));

}  // namespace
