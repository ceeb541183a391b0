// Push buttons and the board widget: the mouse gestures a player makes, and
// what each widget draws, consumes and reports.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/pushbutton.h"
#include "app/sdl_board.h"
#include "app/userevents.h"
#include "board/datafile.h"
#include "enginetesting.h"
#include "stop_capture.h"
#include "theme_fixtures.h"

namespace {

// The root of the tree: keeps the user events reported to it.
class Root : public Widget {
public:
    // Without a parent, it is where events reported upwards by the tested widgets end.
    Root() : Widget(nullptr, Rect()) {}
    // Mouse and other events take the normal path of Widget. User events are recorded and consumed
    // here, so a test can read afterwards what was reported and how often.
    bool handleEvent(SDL_Event& e) override {
        if (e.type != SDL_USEREVENT) return Widget::handleEvent(e);
        codes.push_back(e.user.code);
        if (e.user.code == BOARD_CLICK) {
            // The click carries its Vertex as a bare pointer that the receiver has to free. The
            // unique_ptr takes it over, and a copy is kept in clicked.
            std::unique_ptr<Vertex> v(static_cast<Vertex*>(e.user.data1));
            clicked.push_back(*v);
        }
        return true;
    }
    std::vector<int> codes;
    std::vector<Vertex> clicked;
};

// A button that notes how it is drawn.
class DrawnButton : public PushButton {
public:
    DrawnButton(Widget* parent, unsigned char nr, std::string* log)
        : PushButton(parent, Rect(100, 100, 50, 20), nr), drawn(log) {}
    // Both overrides write a word to the log in place of drawing, so the order of redraws can be
    // compared as one string.
    void pressButton() override { *drawn += "pressed "; }
    void releaseButton() override { *drawn += "up "; }
    // Not owned: the string has to outlive the button, so the tests declare it first.
    std::string* drawn;
};

// SDL_Event is a union whose motion and button members differ in layout, so the coordinates go
// into the member that belongs to the type. They are stored as 16-bit unsigned values and must not
// be negative.
SDL_Event mouse(Uint8 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
    } else {
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        e.button.button = button;
    }
    return e;
}

// Takes the event by value because handleEvent() wants a reference it may change, which a
// temporary cannot bind to. The result tells whether the widget consumed the event.
bool send(Widget& w, SDL_Event e) { return w.handleEvent(e); }

TEST(PushButton, DraggedOffAndBackFiresOnce) {
    Root root;
    std::string drawn;
    DrawnButton button(&root, BUTTON_NEW, &drawn);
    // The button covers x 100 to 149 and y 100 to 119. While it is held, a motion is consumed when
    // it crosses the edge, at (300, 300) and back at (120, 110); motions that stay on one side
    // return false and redraw nothing.
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEBUTTONDOWN, 110, 110)));
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEMOTION, 300, 300)));
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEMOTION, 301, 300)));
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEMOTION, 120, 110)));
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEMOTION, 121, 110)));
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEBUTTONUP, 120, 110)));
    EXPECT_EQ(drawn, "pressed up pressed up ");
    EXPECT_EQ(root.codes, std::vector<int>{BUTTON_NEW});
}

TEST(PushButton, ReleasedOffItReportsNothingButIsConsumed) {
    Root root;
    std::string drawn;
    DrawnButton button(&root, BUTTON_QUIT, &drawn);
    // (149, 119) is the last pixel inside, so one step to the right leaves the button. It is drawn
    // up at that moment, and the release adds no second "up".
    send(button, mouse(SDL_MOUSEBUTTONDOWN, 149, 119, SDL_BUTTON_RIGHT));
    send(button, mouse(SDL_MOUSEMOTION, 150, 119));  // the right edge lies outside
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEBUTTONUP, 150, 119)));
    EXPECT_EQ(drawn, "pressed up ");
    EXPECT_TRUE(root.codes.empty());
}

TEST(PushButton, OnlyAPressOnItStartsTracking) {
    Root root;
    std::string drawn;
    DrawnButton button(&root, BUTTON_PASS, &drawn);
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEBUTTONDOWN, 10, 10)));
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEMOTION, 110, 110)));
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEBUTTONUP, 110, 110)));
    // The earlier motion and release over the button were ignored because the press had been
    // outside. The middle button starts tracking as well, and a further press is refused until the
    // release.
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEBUTTONDOWN, 110, 110, SDL_BUTTON_MIDDLE)));
    EXPECT_FALSE(send(button, mouse(SDL_MOUSEBUTTONDOWN, 110, 110))) << "a second press";
    EXPECT_TRUE(send(button, mouse(SDL_MOUSEBUTTONUP, 110, 110)));
    EXPECT_EQ(drawn, "pressed up ");
    EXPECT_EQ(root.codes, std::vector<int>{BUTTON_PASS});
}

// The board widget on a theme's 19 x 19 grid (corners (20, 20)-(580, 580)).
class BoardWidgetTest : public testing::Test {
protected:
    // The board size is set before a test builds its widget on this Datafile.
    void SetUp() override {
        datafile = std::make_unique<Datafile>(themeBytes, theme::labelFont);
        datafile->setBoardSize(19);
    }
    // Declared before datafile, which is built from it, so it is also destroyed after it.
    std::istringstream themeBytes{theme::simpleTheme(false)};
    std::unique_ptr<Datafile> datafile;
    Root root;
};

TEST_F(BoardWidgetTest, PressAndReleaseOnTheSamePointIsAClick) {
    SDL_Board board(&root, Rect(0, 0, 800, 600), datafile.get());
    // The 560 pixels hold 19 cells of about 29.5 each. The centre of D4 is thus 20 + 3.5 x 29.5,
    // about 123, from the left, and 580 - 3.5 x 29.5, about 477, from the top; D5 lies one cell
    // higher.
    const Point D4(123, 477), D5(123, 447);
    EXPECT_TRUE(send(board, mouse(SDL_MOUSEBUTTONDOWN, D4.getX(), D4.getY())));
    EXPECT_FALSE(send(board, mouse(SDL_MOUSEBUTTONUP, D5.getX(), D5.getY())));
    EXPECT_TRUE(root.codes.empty());

    // An offset of 5 pixels is less than half a cell, so press and release both still mean D4. The
    // press on D5 in between is refused and must not replace the point being tracked.
    EXPECT_TRUE(send(board, mouse(SDL_MOUSEBUTTONDOWN, D4.getX() + 5, D4.getY())));
    EXPECT_FALSE(send(board, mouse(SDL_MOUSEBUTTONDOWN, D5.getX(), D5.getY()))) << "a second press";
    EXPECT_TRUE(send(board, mouse(SDL_MOUSEBUTTONUP, D4.getX(), D4.getY() + 5)));
    ASSERT_EQ(root.clicked.size(), 1u);
    EXPECT_EQ(root.clicked[0], Vertex(3, 3));
}

TEST_F(BoardWidgetTest, PressBesideTheBoardIsNotTaken) {
    SDL_Board board(&root, Rect(0, 0, 800, 600), datafile.get());
    // x 590 lies within the widget but 10 pixels to the right of the grid's edge at 580, so the
    // press belongs to no point and the release after it finds nothing to finish.
    EXPECT_FALSE(send(board, mouse(SDL_MOUSEBUTTONDOWN, 590, 300)));
    EXPECT_FALSE(send(board, mouse(SDL_MOUSEBUTTONUP, 590, 300)));
    EXPECT_TRUE(root.codes.empty());
}

}  // namespace
