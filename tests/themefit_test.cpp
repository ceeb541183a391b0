// A theme laid out for another window: the scaler's arithmetic on small
// pictures, and the shipped themes' points and buttons under the pointer
// at other window sizes, where the program draws them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "board/themefit.h"
#include "gfx/picturescale.h"
#include "theme_fixtures.h"

namespace {

using format::kClear;
using format::Picture;
using format::Pixel;

// A picture one pixel high. The width is taken from the vector before it is moved, which keeps the
// pixel count equal to width times height.
Picture row(std::vector<Pixel> pixels) {
    Picture p(static_cast<std::uint16_t>(pixels.size()), 1);
    p.pixels = std::move(pixels);
    return p;
}

struct ScaleCase {
    const char* what;
    Picture from;
    int w, h;
    // How partly covered pixels end up: Cut makes them wholly opaque or clear, Blend keeps the
    // share of coverage in the top byte of the pixel.
    Edges edges;
    std::vector<Pixel> expected;
};

TEST(PictureScale, Cases) {
    const Pixel red = 0xFF0000, white = 0xFFFFFF, black = 0x000000;
    Picture block(4, 4, black);  // left half black, right half white
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) block.pixels[y * 4 + x] = white;
    // Expected values are rounded means per channel: black and white give 127.5, so 0x80. When two
    // pixels grow to four, the new centres lie at 0.25, 0.75, 1.25 and 1.75 and the old ones at
    // 0.5 and 1.5. The second is a quarter of the way to white, 63.75 or 0x40, the third three
    // quarters, 191.25 or 0xBF, and the outer two keep the end colours.
    const std::vector<ScaleCase> cases = {
        {"its own size", row({red, kClear, white}), 3, 1, Edges::Cut, {red, kClear, white}},
        {"halved: the mean of what each pixel covers", row({black, white, red, red}), 2, 1, Edges::Cut,
         {0x808080, red}},
        {"a third: shares of pixels cut in two", row({black, white}), 1, 1, Edges::Cut, {0x808080}},
        {"blocks stay blocks", block, 2, 2, Edges::Cut, {black, white, black, white}},
        {"doubled: between the pixels' centres, the ends held", row({black, white}), 4, 1, Edges::Cut,
         {black, 0x404040, 0xBFBFBF, white}},
        {"cut: half opaque is opaque, in the opaque colour alone", row({kClear, red}), 1, 1, Edges::Cut, {red}},
        {"cut: less than half opaque is clear", row({kClear, red, kClear}), 1, 1, Edges::Cut, {kClear}},
        {"blend: half opaque is half transparent", row({kClear, red}), 1, 1, Edges::Blend, {0x80FF0000}},
        {"blend: nothing opaque stays clear", row({kClear, kClear}), 1, 1, Edges::Blend, {kClear}},
        {"a plain colour stays plain when grown", Picture(3, 2, red), 7, 5, Edges::Cut,
         std::vector<Pixel>(35, red)},
    };
    for (const ScaleCase& c : cases) {
        const Picture out = scalePicture(c.from, c.w, c.h, c.edges);
        EXPECT_EQ(out.width, c.w) << c.what;
        EXPECT_EQ(out.height, c.h) << c.what;
        EXPECT_EQ(out.pixels, c.expected) << c.what;
    }
}

TEST(ThemeFit, KeepsProportionsAndCentres) {
    struct Case {
        int w, h;
        double scale;
        int x, y;
    };
    // The scale is the smaller of the two ratios, and the space left over is split between both
    // sides. For 1920 x 1280 the ratios are 2.4 and 2.1333; the theme becomes 1706.67 wide, half
    // of the remaining 213.33 is 106.67, and 106 is expected.
    for (const Case& c : std::vector<Case>{{800, 600, 1, 0, 0},
                                           {1600, 1200, 2, 0, 0},
                                           {640, 480, 0.8, 0, 0},
                                           {1000, 600, 1, 100, 0},   // bands left and right
                                           {800, 1000, 1, 0, 200},   // above and below
                                           {1920, 1280, 2.1333333333333333, 106, 0}}) {
        const ThemeFit fit = ThemeFit::of(800, 600, c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.w << "x" << c.h;
        EXPECT_EQ(fit.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(fit.y, c.y) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(ThemeFit::of(800, 600, 800, 600).identity());
}

// The point under the pointer where the fitted view draws each point, and
// none in the bands beside the theme; the buttons where their pictures are.
struct MapCase {
    const char* theme;
    int boardSize;  // 19 hand-made in both themes, 7 on the computed grid
    int w, h;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MapCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.theme << " " << c.boardSize << " " << c.w << "x" << c.h; }

class PointMapping : public testing::TestWithParam<MapCase> {};

// Centres are measured at the theme's own size, moved by a separately computed ThemeFit, and then
// looked up in the fitted view. Drawing and hit testing must both agree with that arithmetic.
TEST_P(PointMapping, ClicksFindThePointsDrawn) {
    const MapCase& c = GetParam();
    std::ifstream bytes(std::string(VOREL_BUILD_DIR "/") + c.theme + ".vgf", std::ios::binary);
    Datafile view(bytes, theme::labelFont);
    const auto size = static_cast<unsigned char>(c.boardSize);
    view.setBoardSize(size);
    std::vector<Point> own;
    std::vector<Rect> ownButtons;
    // The middle of a rectangle is used because a rounding difference of a pixel at its edges then
    // does not decide the result.
    const auto centre = [](const Rect& r) {
        return Point((r.getUpperLeft().getX() + r.getLowerRight().getX()) / 2,
                     (r.getUpperLeft().getY() + r.getLowerRight().getY()) / 2);
    };
    // The four corners, the middle and (3, 3). On size 7 the middle is 7 / 2 = 3, so the last two
    // are the same point; on 19 it is (9, 9). Index 4, the middle, is used again at the end.
    const std::vector<Vertex> points = {Vertex(0, 0), Vertex(0, size - 1), Vertex(size - 1, 0),
                                        Vertex(size - 1, size - 1), Vertex(size / 2, size / 2), Vertex(3, 3)};
    for (const Vertex& v : points) own.push_back(centre(view.getStones().getStoneRect(v, true)));
    // Stones and buttons have to be read before fitTo, since afterwards the view answers in window
    // coordinates.
    for (unsigned char b = 0; b < MAXBUTTONS; ++b) ownButtons.push_back(view.getButtonRect(b));

    view.fitTo(static_cast<unsigned short>(c.w), static_cast<unsigned short>(c.h));
    EXPECT_EQ(view.getXResolution(), c.w);
    EXPECT_EQ(view.getYResolution(), c.h);
    // After the fit the view reports the window's size as its resolution, while the theme
    // resolution stays that of the file, so the same fit can be computed here.
    const ThemeFit fit = ThemeFit::of(view.getThemeXResolution(), view.getThemeYResolution(), c.w, c.h);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point at(fit.atX(own[i].getX()), fit.atY(own[i].getY()));
        EXPECT_EQ(view.getVertex(at), points[i]) << "at " << at.getX() << "," << at.getY();
        EXPECT_TRUE(view.getStones().getStoneRect(points[i], true).contains(at));
    }
    for (unsigned char b = 0; b < MAXBUTTONS; ++b) {
        const Point at(fit.atX(centre(ownButtons[b]).getX()), fit.atY(centre(ownButtons[b]).getY()));
        EXPECT_TRUE(view.getButtonRect(b).contains(at)) << "button " << int(b);
    }
    // Only windows wider in proportion than the theme have side bands, hence the condition. The
    // point tested is halfway into the left band, at mid height.
    if (fit.x > 0) {
        EXPECT_FALSE(view.getVertex(Point(fit.x / 2, c.h / 2)).isValid());
    }
    if (fit.y > 0) {
        EXPECT_FALSE(view.getVertex(Point(c.w / 2, fit.y / 2)).isValid());
    }
    // The view is drawn at its new size, and back at its own.
    view.repaint();
    EXPECT_EQ(view.getSurface()->width(), c.w);
    // Going back to the theme's own size must restore the layout measured at the start, so own[4]
    // is looked up without any conversion.
    view.fitTo(view.getThemeXResolution(), view.getThemeYResolution());
    EXPECT_EQ(view.getVertex(own[4]), points[4]);
}

// Windows larger and smaller than one another, both in 4:3 and in other proportions such as 1100 x
// 600 and 800 x 900.
INSTANTIATE_TEST_SUITE_P(Windows, PointMapping,
                         testing::Values(MapCase{"default", 19, 1600, 1200}, MapCase{"default", 19, 640, 480},
                                         MapCase{"default", 7, 1600, 1200}, MapCase{"default", 19, 1100, 600},
                                         MapCase{"default", 7, 800, 900}, MapCase{"large", 19, 1920, 1080},
                                         MapCase{"large", 19, 656, 492}));

}  // namespace
