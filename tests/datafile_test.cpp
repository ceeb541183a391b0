#include "board/datafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "enginetesting.h"
#include "gfx/image.h"
#include "gfx/screensurface.h"
#include "stop_capture.h"
#include "themefile_writer.h"

namespace {

using testing_stops::stopMessage;
using theme::testColour;
using theme::Writer;

Color rgb(const Color& c) { return Color(c.red(), c.green(), c.blue(), 0); }

const std::string kFont = VOREL_BUILD_DIR "/timrom.ttf";

class DatafileTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    // From memory; the stream lives as long as the test.
    std::unique_ptr<Datafile> load(const std::string& bytes) {
        streams.push_back(std::make_unique<std::istringstream>(bytes));
        return std::make_unique<Datafile>(*streams.back(), kFont);
    }
    // As the program loads it: from a file, with the font in the working directory.
    std::unique_ptr<Datafile> loadFile(const std::string& bytes) {
        theme::writeFile(path, bytes);
        WorkingDirectory build(VOREL_BUILD_DIR);
        return std::make_unique<Datafile>(path);
    }
    // The stop that loading 'bytes' ends in, "" when it loads.
    std::string loadStop(const std::string& bytes) {
        std::istringstream in(bytes);
        return stopMessage([&] { Datafile d(in, kFont); });
    }

    std::vector<std::unique_ptr<std::istringstream>> streams;
    const std::string path = testing::TempDir() + "vorel-datafile-test-" + std::to_string(getpid());
};

// Everything behind the header of a simple theme.
Writer sections(bool tc) {
    Writer w(tc);
    w.plainBackground(9).menu3d().markerSprite().boardLines().stoneColours().owners();
    return w;
}

TEST_F(DatafileTest, HeaderOfTheExample) {
    Writer w(true);
    w.text("Vorel").u8(0).text("demo").u8(32).u8(3).u8(88).u8(2).u8(1);
    auto d = load(w.bytes() + sections(true).bytes() + std::string(1, '\0'));
    EXPECT_EQ(d->getName(), "demo");
    EXPECT_EQ(d->getXResolution(), 800);
    EXPECT_EQ(d->getYResolution(), 600);
    EXPECT_TRUE(Color::getTrueColor());
    EXPECT_EQ(d->getBitsPerPixel(), 32);
}

TEST_F(DatafileTest, PaletteFile) {
    Writer w(false);
    w.header();
    EXPECT_EQ(w.bytes().size(), 6u + 4 + 4 + 1 + 765);
    auto d = load(w.bytes() + sections(false).bytes() + std::string(1, '\0'));
    EXPECT_FALSE(Color::getTrueColor());
    for (int i : {0, 17, 254}) {
        const SDL_Color c = Color::getPalette()[i];
        EXPECT_EQ(Color(c.r, c.g, c.b, 0), testColour(i)) << i;
    }
    EXPECT_EQ(d->getBitsPerPixel(), 32);
    EXPECT_EQ(d->getOwnerBlack(), testColour(5));
    EXPECT_EQ(d->getOwnerWhite(), testColour(6));
    EXPECT_EQ(d->getBackground().getFillColor(), testColour(9));
}

TEST_F(DatafileTest, WhiteSpaceBeforeMarkersAndReservedCharacters) {
    Writer w(true);
    w.header().u16(0).u16(0).colour(9).text("\nB").menu3d().u16(16).u16(0).text(" \tP").u16(0).u16(0);
    w.text("\r\nF a\nb c\fS").boardLines().stoneColours().owners().u8(0);
    auto d = load(w.bytes());
    EXPECT_EQ(d->getMarkerSprite(), nullptr);  // width 16, height 0: no sprite
}

TEST_F(DatafileTest, IndexOfSpecialSizes) {
    Writer w(true);
    w.header();
    w.text(sections(true).bytes());
    const std::streamoff first = static_cast<std::streamoff>(w.bytes().size()) + 5;
    w.special(9, std::string(1000, 'x'));
    const std::streamoff second = static_cast<std::streamoff>(w.bytes().size()) + 5;
    w.special(13, std::string(2000, 'y')).endIndex().text("anything after the index");
    auto d = load(w.bytes());
    for (unsigned char size = 0; size <= MAXBOARDSIZE; ++size)
        EXPECT_EQ(d->getSpecialPos(size), size == 9 ? first : size == 13 ? second : 0) << int(size);

    auto plain = load(theme::simpleTheme(true));
    for (unsigned char size = 0; size <= MAXBOARDSIZE; ++size) EXPECT_EQ(plain->getSpecialPos(size), 0);
}

// Every variant of every section, in both colour modes, loaded and drawn.
struct Variant {
    const char* what;
    std::function<void(Writer&)> background, panel, stones;
    int markerWidth;
    Color expectBackgroundAt00, expectPanelAt;  // pixel (630, 30)
};

TEST_F(DatafileTest, EveryVariantLoadsAndDraws) {
    const auto tile = [](int x, int y) { return (x + y) % 7 + 100; };
    const std::vector<Variant> variants = {
        {"plain, 3D, coloured stones", [](Writer& w) { w.plainBackground(9); }, [](Writer& w) { w.menu3d(); },
         [](Writer& w) { w.stoneColours(); }, 0, testColour(9), testColour(10)},
        {"tiled, picture panel, stone pictures", [&](Writer& w) { w.tiledBackground(5, 3, tile); },
         [](Writer& w) { w.menuPicture(); }, [](Writer& w) { w.stonePictures(); }, 6, testColour(100), testColour(50)},
        {"plain, buttons in the background", [](Writer& w) { w.plainBackground(8); },
         [](Writer& w) { w.menuInBackground(); }, [](Writer& w) { w.stoneColours(); }, 0, testColour(8), testColour(8)},
    };
    for (bool tc : {false, true})
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(v.what) + (tc ? ", true colour" : ", palette"));
            Writer w(tc);
            w.header();
            v.background(w);
            v.panel(w);
            w.markerSprite(v.markerWidth, v.markerWidth ? 4 : 0).boardLines();
            v.stones(w);
            w.owners().endIndex();
            auto d = load(w.bytes());
            EXPECT_EQ(d->getMarkerSprite() != nullptr, v.markerWidth != 0);

            Surface view(800, 600, Pixelformat(32));
            const Rect screen(0, 0, 800, 600);
            d->getBackground().draw(view, screen);
            d->getBoardLines().setBoardSize(19);
            d->getStones().setBoardSize(19);
            d->getBoardLines().draw(view, screen);
            d->getPanel().draw(view, screen);
            const Vertex centre(9, 9);
            d->getStones().putStone(view, centre, true, 0, 0, 0, 0);
            d->getStones().setMarker(view, centre);
            EXPECT_EQ(rgb(view.getpixel(Point(0, 0))), v.expectBackgroundAt00);
            EXPECT_EQ(rgb(view.getpixel(Point(630, 30))), v.expectPanelAt);
            EXPECT_EQ(rgb(view.getpixel(Point(35, 50))), testColour(3)) << "a grid line";
            EXPECT_EQ(rgb(view.getpixel(Point(300, 306))), testColour(1)) << "the stone";
            EXPECT_EQ(rgb(view.getpixel(Point(300, 300))), testColour(4)) << "the marker";
        }
}

// Special sizes work in both modes; the pictures reach the screen with
// their opaque black intact.
TEST_F(DatafileTest, SpecialSizeIsReadAgainWhenSelected) {
    for (bool tc : {false, true})
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from the file" : "from the stream");
            Writer w(tc), data(tc);
            data.specialData(5);
            w.header().text(sections(tc).bytes()).special(5, data.bytes()).endIndex();
            auto d = fromFile ? loadFile(w.bytes()) : load(w.bytes());
            ASSERT_NE(d->getSpecialPos(5), 0);
            d->readSpecialSize(5);
            ASSERT_NE(d->getStones().getStoneData(), nullptr);
            EXPECT_NE(d->getBoardLines().getLines(), nullptr);

            Surface view(800, 600, Pixelformat(32));
            view.fill(Color(200, 200, 200, 0));
            d->getBoardLines().draw(view, Rect(0, 0, 800, 600));
            EXPECT_EQ(rgb(view.getpixel(Point(90, 90))), testColour(3));
            EXPECT_EQ(rgb(view.getpixel(Point(91, 91))), Color(200, 200, 200, 0)) << "transparent in the lines picture";
            const Rect r = d->getStones().putStone(view, Vertex(4, 0), true, 0, 0, 0, 0);
            EXPECT_EQ(r, Rect(100, 100, 24, 24));
            ScreenSurface screen(800, 600, 32, false);
            view.blit(screen, Point(0, 0));
            EXPECT_EQ(rgb(screen.getpixel(Point(101, 101))), testColour(1));
            EXPECT_EQ(d->getStones().getVertex(Point(101, 101)), Vertex(4, 0));
        }
}

// The lines picture of a one-point special size: a transparent pixel, then
// an opaque black one (raw records: the test palette has no black).
TEST_F(DatafileTest, TrueColourSpritesKeepOpaqueBlack) {
    Writer w(true), data(true);
    data.u16(2).u16(1).s16(0).s16(0).u8(1).u8(1).u8(0).u8(0).u8(0);
    for (int colour : {1, 2}) data.u16(1).u16(1).s16(5).s16(5).sprite(1, 1, theme::solid(colour)).u8(0).text("S");
    w.header().text(sections(true).bytes()).special(1, data.bytes()).endIndex();
    auto d = load(w.bytes());
    d->readSpecialSize(1);
    const Color grey(200, 200, 200, 0);
    Surface view(8, 8, Pixelformat(32));
    view.fill(grey);
    d->getBoardLines().draw(view, Rect(0, 0, 8, 8));
    ScreenSurface screen(8, 8, 32, false);
    view.blit(screen, Point(0, 0));
    EXPECT_EQ(rgb(screen.getpixel(Point(0, 0))), grey);
    EXPECT_EQ(rgb(screen.getpixel(Point(1, 0))), Color(0, 0, 0, 0));
}

TEST_F(DatafileTest, SpecialFileGoneStopsNamingIt) {
    Writer w(true), data(true);
    data.specialData(5);
    w.header().text(sections(true).bytes()).special(5, data.bytes()).endIndex();
    auto d = loadFile(w.bytes());
    std::remove(path.c_str());
    EXPECT_EQ(stopMessage([&] { d->readSpecialSize(5); }),
              "cannot open the graphics data file \"" + path + "\" again for board size 5");
}

// Bad files stop with the theme format reader's line, naming the section
// and the byte, or a clear message.
std::string replaced(std::string bytes, const std::string& what, const std::string& with) {
    const size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return bytes.replace(at, what.size(), with);
}

// The simple true-colour theme with one marker character replaced.
std::string withMarker(char marker, char replacement) {
    Writer w(true);
    std::vector<size_t> at;
    auto mark = [&](char c) {
        if (c == marker) at.push_back(w.bytes().size());
        w.text(std::string(1, c));
    };
    w.header().u16(0).u16(0).colour(9);
    mark('B');
    const std::string menu = Writer(true).menu3d().bytes();
    w.text(menu.substr(0, menu.size() - 1));
    mark('M');
    w.u16(0).u16(0);
    mark('P');
    w.u16(0).u16(0);
    mark('F');
    w.text("abc");
    mark('S');
    const std::string lines = Writer(true).boardLines().bytes();
    w.text(lines.substr(0, lines.size() - 1));
    mark('L');
    w.u16(0).u16(0).colour(1).colour(2);
    mark('T');
    w.u16(0).u16(0).colour(4).colour(5).colour(6);
    mark('C');
    w.endIndex();
    std::string bytes = w.bytes();
    EXPECT_EQ(at.size(), 1u) << marker;
    bytes[at.at(0)] = replacement;
    return bytes;
}

TEST_F(DatafileTest, MalformedFilesStop) {
    const std::string good = theme::simpleTheme(true);
    const std::string refused = "the theme cannot be used: ";
    struct Case { const char* what; std::string bytes; std::string stop; };
    Writer afterC(true);
    afterC.header().text(sections(true).bytes());
    const std::string head = afterC.bytes();
    Writer hugeTile(true), wideTile(true);
    hugeTile.header().u16(20000).u16(2);
    wideTile.header().u16(16384).u16(1).image(16384, 1, theme::solid(1)).text("B").menu3d().markerSprite().boardLines()
        .stoneColours().owners().endIndex();
    const std::vector<Case> cases = {
        {"wrong magic", "Vorem" + good.substr(5), refused + "header section, byte 4: not a theme file"},
        {"no terminator", replaced(good, std::string("Vorel\0", 6), "Vorel!"), refused + "header section, byte 5: not a theme file"},
        {"index entry for size 22", head + std::string(1, 22) + std::string(4, '\0') + std::string(1, '\0'),
         refused + "index of special sizes section, byte " + std::to_string(head.size()) + ": board size 22"},
        {"file ends inside the index", head + std::string(1, 9) + std::string("\x10\0\0\0", 4) + "short",
         refused + "index entry for size 9 section, byte " + std::to_string(head.size() + 5) + ": the file ends"},
        {"file ends before the index", head, refused + "index of special sizes section, byte " + std::to_string(head.size())},
        {"stones marker", withMarker('T', 't'), refused + "stones section, byte "},
        {"tile larger than any screen", hugeTile.bytes(),
         refused + "background section, byte 19: the background tile is 20000 x 2 pixels, larger than the program draws"},
        {"tile SDL cannot make", wideTile.bytes(), "cannot make a picture of 16384 x 1 pixels"},
        {"header cut short", good.substr(0, 12), refused + "header section, byte 12: the file ends"},
    };
    for (const Case& c : cases) EXPECT_EQ(loadStop(c.bytes).rfind(c.stop, 0), 0u) << c.what << ": " << loadStop(c.bytes);
    EXPECT_EQ(loadStop(good), "");
    EXPECT_EQ(loadStop(withMarker('B', 'B')), "");

    // Each marker's stop names a place of its own.
    std::set<std::string> lines;
    for (const char* marker : {"B", "M", "P", "F", "S", "L", "C"}) {
        const std::string stop = loadStop(withMarker(*marker, '#'));
        ASSERT_EQ(stop.rfind(refused, 0), 0u) << marker << ": " << stop;
        lines.insert(stop);
    }
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_EQ(stopMessage([] { Datafile d("/nonexistent/theme"); }).rfind("cannot open the theme file", 0), 0u);
}

// Cut anywhere, a theme with every kind of section stops, and never runs
// on (or crashes) past the end of the file.
TEST_F(DatafileTest, EveryTruncationStops) {
    for (bool tc : {false, true}) {
        Writer w(tc), data(tc);
        data.specialData(2, 4, 3);
        w.header().tiledBackground(3, 2, theme::solid(7)).menuPicture(4).markerSprite(2, 2).boardLines()
            .stonePictures(3).owners().special(2, data.bytes()).endIndex();
        const std::string full = w.bytes();
        ASSERT_EQ(loadStop(full), "");
        for (size_t n = 0; n < full.size(); ++n) {
            const std::string stop = loadStop(full.substr(0, n));
            ASSERT_NE(stop, "") << "cut after " << n << " bytes";
        }
    }
}

// Only the 3D panel draws labels: it alone needs the font, and stops without it.
TEST_F(DatafileTest, MissingFontStopsOnlyAThreeDPanel) {
    struct Case {
        const char* panel;
        void (*menu)(Writer&);
        bool stops;
    } cases[] = {
        {"3D", [](Writer& w) { w.menu3d(); }, true},
        {"picture", [](Writer& w) { w.menuPicture(); }, false},
        {"in the background", [](Writer& w) { w.menuInBackground(); }, false},
    };
    for (const Case& c : cases) {
        Writer w(true);
        w.header().plainBackground(9);
        c.menu(w);
        w.markerSprite().boardLines().stoneColours().owners().endIndex();
        // As the program loads it, from a directory without the font.
        theme::writeFile(path, w.bytes());
        WorkingDirectory root("/");
        const std::string stop = stopMessage([&] { Datafile d(path); });
        if (c.stops) {
            EXPECT_EQ(stop.rfind("cannot open the font \"timrom.ttf\"", 0), 0u) << c.panel << ": " << stop;
        } else {
            EXPECT_EQ(stop, "") << c.panel;
        }
    }
}

// A theme file that cannot be opened is named, with where its name came
// from.
TEST_F(DatafileTest, ThemeFileThatCannotBeOpenedIsNamed) {
    theme::writeFile(path, theme::simpleTheme(true));
    struct Case {
        std::string file, origin, stop;
    } cases[] = {
        {"/nonexistent/theme", "graphics, in /home/ann/.Vorel",
         "cannot open the theme file \"/nonexistent/theme\" (graphics, in /home/ann/.Vorel): No such file or "
         "directory"},
        {"/", "", "cannot open the theme file \"/\": Is a directory"},
        {path, "graphics", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(stopMessage([&] { Datafile d(c.file, c.origin); }), c.stop);
}

TEST(DatafileDeathTest, MalformedFileEndsTheProgram) {
    const std::string path = testing::TempDir() + "vorel-datafile-death-" + std::to_string(getpid());
    theme::writeFile(path, "Vorex");
    EXPECT_EXIT(Datafile d(path), testing::ExitedWithCode(1),
                "vorel: the theme file \"" + path + "\" cannot be used: header section, byte 4: not a theme file");
    std::remove(path.c_str());
}

}  // namespace
