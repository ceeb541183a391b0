// The lines of text beside the board (the status, the clocks): a change
// draws again only the part of the line from its first changed character,
// with exactly the pixels a drawing of the whole room gives.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "board/datafile.h"
#include "board/infoarea.h"
#include "theme_fixtures.h"

namespace {

struct Redraw {
    std::vector<std::string> before, after;
    bool onlyPartOfTheLine;  // of the one line that changed
};

class InfoAreaTest : public testing::TestWithParam<Redraw> {
protected:
    std::unique_ptr<Datafile> view(std::istringstream& bytes) {
        auto v = std::make_unique<Datafile>(bytes, theme::labelFont);
        v->setBoardSize(19);
        v->repaint();
        v->getUpdateRect();
        return v;
    }
    std::istringstream bytes1{theme::themeFile(theme::simpleModel(false))};
    std::istringstream bytes2{theme::themeFile(theme::simpleModel(false))};
    const Rect room{600, 4, 196, 60};  // right of the board, over the panel
};

TEST_P(InfoAreaTest, RedrawsOnlyWhatChangedWithThePixelsOfAWholeDrawing) {
    const Redraw& c = GetParam();
    auto changed = view(bytes1), fresh = view(bytes2);
    InfoArea lines(*changed, room, theme::labelFont, 2);
    ASSERT_TRUE(lines.visible());
    lines.show(c.before);
    changed->getUpdateRect();
    lines.show(c.after);
    const Rect update = changed->getUpdateRect();
    InfoArea whole(*fresh, room, theme::labelFont, 2);
    whole.show(c.after);

    for (int y = room.getUpperLeft().getY(); y < room.getLowerRight().getY(); ++y)
        for (int x = room.getUpperLeft().getX(); x < room.getLowerRight().getX(); ++x)
            ASSERT_EQ(changed->getSurface()->getpixel(Point(x, y)), fresh->getSurface()->getpixel(Point(x, y)))
                << "at " << x << ", " << y;
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(room.unite(update), room) << "drawn outside the room";
    if (c.onlyPartOfTheLine) {
        EXPECT_LT(update.width(), room.width() / 2) << "more than the changed digits";
        EXPECT_LE(update.height(), room.height() / 2) << "more than the changed line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, InfoAreaTest,
    testing::Values(Redraw{{"> B 9:58", "W 10:00"}, {"> B 9:57", "W 10:00"}, true},
                    Redraw{{"B 0:00 (3)", "> W 1:00"}, {"B 0:00 (3)", "> W 0:59"}, true},
                    Redraw{{"White (gnugo) thinking 9 s", "move 12"}, {"White (gnugo) thinking 10 s", "move 12"}, true},
                    Redraw{{"Black (you)", "to play"}, {"White (gnugo)", "thinking"}, false},
                    Redraw{{"a longer line than the next", "x"}, {"short", "x"}, false},
                    Redraw{{"one line"}, {"two", "lines"}, false}));

}  // namespace
