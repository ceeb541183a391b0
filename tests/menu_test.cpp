/*
 * Checks how a Menu draws its panel and buttons by building one from a theme section and reading
 * back the pixels of a surface. The fixture's read() sets the colour mode and then constructs the
 * Menu; a test fills the surface with the ground colour, draws or presses, and compares pixels or
 * returned rectangles. For panels with bevelled buttons, oneButton() supplies the input, while
 * expectBevel() and label() measure what was drawn. The other panels come from the theme fixtures.
 * The same colour flag has to reach both the section and read().
 */
#include "board/menu.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/image.h"
#include "stop_capture.h"
#include "theme_fixtures.h"

namespace {

using testing_stops::stopMessage;
using theme::testColour;

// Sets the fourth component to 0, so a pixel read from a surface compares equal to an expected
// colour whatever that component held.
Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }
const Color kGround(0, 0, 0, 0);

class MenuTest : public testing::Test {
protected:
    // The mode is set before the constructor runs, so pass the flag the section was built with.
    std::unique_ptr<Menu> read(const format::Panel& section, bool trueColour = true) {
        theme::useMode(trueColour);
        return std::unique_ptr<Menu>(new Menu(section, theme::labelFont));
    }
    Surface view{800, 600, Pixelformat(32)};
};

// Button 0: push rectangle w x h at (10, 20); face 10, light 20, shadow 30,
// text 40. The other buttons lie far off.
format::Panel oneButton(bool tc, int w0 = 100, int h0 = 30) {
    format::Panel p;
    for (int i = 0; i < 6; ++i) {
        format::Button& b = p.buttons[i];
        // Buttons 1 to 5 become 10 x 10 squares at (700, 500), outside the area in which button 0
        // is examined.
        const bool first = i == 0;
        b.width = static_cast<std::uint16_t>(first ? w0 : 10), b.height = static_cast<std::uint16_t>(first ? h0 : 10);
        b.x = first ? 10 : 700, b.y = first ? 20 : 500;
        b.face = theme::pixel(first ? 10 : 1, tc), b.light = theme::pixel(first ? 20 : 2, tc);
        b.shadow = theme::pixel(first ? 30 : 3, tc), b.text = theme::pixel(first ? 40 : 4, tc);
    }
    return p;
}

TEST_F(MenuTest, ThreeDPanel) {
    for (bool tc : {false, true}) {
        auto m = read(oneButton(tc), tc);
        EXPECT_TRUE(m->is3d());
        EXPECT_EQ(m->getPanelImage(), nullptr);
        // The second corner is exclusive: x 10 + width 100 gives 110, y 20 + height 30 gives 50.
        EXPECT_EQ(m->getButtonPushRect(0), Rect(Point(10, 20), Point(110, 50)));
    }
}

// The bevel of a push rectangle with corners (10, 20) and (r, b), two rings
// with the lower and right edges drawn last.
void expectBevel(const Surface& s, int r, int b, const Color& ul, const Color& lr) {
    struct Run { int x0, y0, x1, y1; const Color* c; };
    // Run ends are inclusive. Where edges of different colour meet, the corner belongs to lr: (r,
    // 20) and (10, b) are lr, so the outer ul runs stop at r - 1 and b - 1, and no pixel is
    // expected in two colours. With r = 210 the outer ring covers x 10 to 210, which is 201
    // columns for a button 200 wide.
    const Run runs[] = {
        {10, 20, r - 1, 20, &ul},     {10, 20, 10, b - 1, &ul},     {r, 20, r, b, &lr},
        {10, b, r, b, &lr},           {11, 21, r - 2, 21, &ul},     {11, 21, 11, b - 2, &ul},
        {r - 1, 21, r - 1, b - 1, &lr}, {11, b - 1, r - 1, b - 1, &lr},
    };
    // ASSERT_EQ leaves this helper at the first wrong pixel, but the calling test goes on.
    for (const Run& run : runs)
        for (int y = run.y0; y <= run.y1; ++y)
            for (int x = run.x0; x <= run.x1; ++x) ASSERT_EQ(rgb(s.getpixel(Point(x, y))), *run.c) << x << ", " << y;
    EXPECT_EQ(rgb(s.getpixel(Point(12, 22))), testColour(10));  // the face inside
    EXPECT_EQ(rgb(s.getpixel(Point(r + 1, 30))), kGround);
    EXPECT_EQ(rgb(s.getpixel(Point(30, b + 1))), kGround);
}

// Bounding box of the label: pixels inside the bevel that are not face.
Rect label(const Surface& s, int r, int b) {
    // The start values lie beyond the pixels scanned, so the first ink pixel replaces all four.
    // Without ink the corners end up reversed, (1000, 1000) to (0, 0), which the caller's
    // isValid() check is there to catch.
    int l = 1000, t = 1000, rt = -1, bt = -1;
    for (int y = 22; y < b - 1; ++y)
        for (int x = 12; x < r - 1; ++x)
            if (!(rgb(s.getpixel(Point(x, y))) == testColour(10)))
                l = std::min(l, x), t = std::min(t, y), rt = std::max(rt, x), bt = std::max(bt, y);
    // The + 1 makes the corner exclusive: ink from x 90 to 129 gives a width of 40.
    return Rect(Point(l, t), Point(rt + 1, bt + 1));
}

// On a 100 x 30 button the 30-point label reaches into the bevel, so the
// bevel and the label are looked at on a 200 x 60 one.
TEST_F(MenuTest, ThreeDButtonUpAndPressed) {
    auto m = read(oneButton(true, 200, 60));
    const Color light = testColour(20), shadow = testColour(30);
    TTFont font(theme::labelFont, 30);
    const Surface* image = font.render("Quit", Color());
    // The button spans 200 x 60 from (10, 20), so its centre is (110, 50); an image 60 wide would
    // start at x 80. The ink may fill less than the image, hence the test below for containment
    // and not for equality.
    const Rect around(110 - image->width() / 2, 50 - image->height() / 2, image->width(), image->height());
    Rect up;
    // The up state has to come first, because the pressed pass compares its label with the ink
    // stored in up.
    for (bool pressed : {false, true}) {
        view.fill(kGround);
        m->draw3dButton(view, 0, pressed);
        expectBevel(view, 210, 80, pressed ? shadow : light, pressed ? light : shadow);
        const Rect ink = label(view, 210, 80);
        ASSERT_TRUE(ink.isValid());
        if (!pressed) {
            EXPECT_EQ(ink.unite(around), around) << "the up label is centred at (110, 50)";
            up = ink;
        } else {
            up.translate(Point(1, 1));
            EXPECT_EQ(ink, up) << "pressed, the label moves one pixel right and down";
        }
    }
}

TEST_F(MenuTest, PressingChangesOnlyThePushRectangle) {
    auto m = read(oneButton(true));
    view.fill(kGround);
    m->draw(view, Rect(0, 0, 800, 600));
    // The copy must hold pixels of its own: if it shared them with view, no pixel would differ and
    // the count below would stay 0.
    Surface before(view);
    EXPECT_EQ(m->pressButton(view, 0), m->getButtonPushRect(0));
    int changed = 0;
    // The scan reaches at least 10 pixels beyond the button on each side, so drawing that spills
    // over its edge is noticed.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            if (view.getpixel(Point(x, y)) == before.getpixel(Point(x, y))) continue;
            ++changed;
            ASSERT_TRUE(Rect(10, 20, 100, 30).contains(Point(x, y))) << x << ", " << y;
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(m->setText(0, "Resign"), Rect::empty);
}

TEST_F(MenuTest, PicturePanel) {
    auto m = read(theme::panelPicture(false), false);
    ASSERT_NE(m->getPanelImage(), nullptr);
    EXPECT_FALSE(m->is3d());
    view.fill(kGround);
    m->draw(view, Rect(0, 0, 800, 600));
    EXPECT_EQ(rgb(view.getpixel(Point(610, 10))), testColour(50));
    EXPECT_EQ(rgb(view.getpixel(Point(649, 49))), testColour(50));

    // Button 1: a 40 x 20 picture at (301, 35), drawn unclipped.
    view.setClipRect(Rect(0, 0, 1, 1));
    // The last pixel of this picture is (301 + 39, 35 + 19) = (340, 54), far outside the one-pixel
    // clip, so its colour shows that the clip did not hold the drawing back.
    EXPECT_EQ(m->pressButton(view, 1), Rect(301, 35, 40, 20));
    EXPECT_EQ(m->getButtonImageRect(1), Rect(301, 35, 40, 20));
    EXPECT_EQ(rgb(view.getpixel(Point(340, 54))), testColour(61));

    // Button 5 has no pressed picture: nothing drawn, its push rectangle back.
    Surface before(view);
    EXPECT_EQ(m->pressButton(view, 5), m->getButtonPushRect(5));
    EXPECT_EQ(m->getButtonImageRect(5), m->getButtonPushRect(5));
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3) ASSERT_EQ(view.getpixel(Point(x, y)), before.getpixel(Point(x, y)));
}

TEST_F(MenuTest, ButtonsInTheBackground) {
    auto m = read(theme::panelInBackground(true));
    view.fill(kGround);
    m->draw(view, Rect(5, 5, 500, 500));
    // draw() leaves its rectangle behind as the surface's clip. Button 2 at (620, 100) lies
    // outside it, and pressing it must still show.
    EXPECT_EQ(Rect(view.getSurface()->clip_rect), Rect(5, 5, 500, 500));
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) ASSERT_EQ(rgb(view.getpixel(Point(x, y))), kGround);
    EXPECT_EQ(m->pressButton(view, 2), Rect(620, 100, 40, 20));
    EXPECT_EQ(rgb(view.getpixel(Point(620, 100))), testColour(62));
}

TEST_F(MenuTest, ButtonNumbersAreChecked) {
    auto m = read(oneButton(true));
    // Buttons are numbered 0 to 5, so 6 is the first number refused. The expected text quotes the
    // checked expression and its source name; renaming either means changing it here.
    for (auto call : std::initializer_list<std::function<void()>>{
             [&] { m->getButtonPushRect(6); }, [&] { m->getButtonImageRect(6); },
             [&] { m->pressButton(view, 6); }, [&] { m->draw3dButton(view, 7, false); }})
        EXPECT_NE(stopMessage(call).find("\"nr < MAXBUTTONS\", file menu.cpp"), std::string::npos);
}

// A theme may give a button any 16-bit size: drawing it walks only what
// the target shows (found by fuzzing as a start-up that never ended).
TEST_F(MenuTest, HugeButtonDrawsOnlyWhatIsShown) {
    format::Panel huge = oneButton(true);
    for (format::Button& b : huge.buttons) {
        // From x -32768 a width of 65535 runs to 32766, so the 50 x 50 target sits near the middle
        // of each button. The centre is -32768 + 65535 / 2 = -1, which keeps the label near the
        // origin and leaves (49, 49) to the face.
        b.width = b.height = 65535, b.x = b.y = -32768;
        b.face = theme::pixel(10, true), b.light = theme::pixel(20, true);
        b.shadow = theme::pixel(30, true), b.text = theme::pixel(40, true);
    }
    auto m = read(huge);
    Surface small(50, 50, Pixelformat(32));
    m->draw(small, Rect(0, 0, 50, 50));
    EXPECT_EQ(rgb(small.getpixel(Point(49, 49))), testColour(10));  // the label stands at (0, 0)
}

}  // namespace
