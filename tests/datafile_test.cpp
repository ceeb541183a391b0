#include "board/datafile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "enginetesting.h"
#include "gfx/image.h"
#include "gfx/screensurface.h"
#include "stop_capture.h"
#include "theme_fixtures.h"

namespace {

using testing_stops::stopMessage;
using theme::testColour;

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

TEST_F(DatafileTest, HeaderOfTheExample) {
    const std::string bytes = theme::simpleTheme(true);
    // "Vorel", 0, the name, 800 and 600 low byte first, 1 for true colour.
    ASSERT_EQ(bytes.substr(0, 15), std::string("Vorel\0demo\x20\x03\x58\x02\x01", 15));
    auto d = load(bytes);
    EXPECT_EQ(d->getName(), "demo");
    EXPECT_EQ(d->getXResolution(), 800);
    EXPECT_EQ(d->getYResolution(), 600);
    EXPECT_TRUE(Color::getTrueColor());
    EXPECT_EQ(d->getBitsPerPixel(), 32);
}

TEST_F(DatafileTest, PaletteFile) {
    const std::string bytes = theme::simpleTheme(false);
    // The header and 255 colours of three bytes, then the plain background.
    EXPECT_EQ(bytes.substr(6u + 4 + 4 + 1 + 765, 6), std::string("\0\0\0\0\x09" "B", 6));
    auto d = load(bytes);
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

// The simple theme with a marker sprite of 16 x 0, and white space added
// where the program's word reader skips it: before the markers 'B', 'P', 'F'
// and 'S' and before each reserved character.
TEST_F(DatafileTest, WhiteSpaceBeforeMarkersAndReservedCharacters) {
    format::Theme t = theme::simpleModel(true);
    t.markerSprite = format::Picture(16, 0);
    std::string bytes = theme::themeFile(t);
    const format::ReadResult r = theme::readBack(bytes);
    auto marker = [&](const char* name) {  // the last byte of the section
        const format::SectionInfo& s = theme::section(r, name);
        return s.offset + s.length - 1;
    };
    // From the back, so that each offset still holds. The reserved fields
    // are a number of four bytes, then 'F', three characters and 'S'.
    bytes.replace(theme::section(r, "reserved fields").offset + 4, 5, "\r\nF a\nb c\fS");
    bytes.insert(marker("marker sprite"), " \t");
    bytes.insert(marker("background"), "\n");
    auto d = load(bytes);
    EXPECT_EQ(d->getMarkerSprite(), nullptr);  // width 16, height 0: no sprite
}

// The loader notes where each size's data begin and reads them only when
// the size is selected: here they are overwritten with junk, and bytes
// follow the index.
TEST_F(DatafileTest, IndexOfSpecialSizes) {
    format::Theme t = theme::simpleModel(true);
    // Each file ends with the byte that ends the index, where the next
    // entry goes: the size, then the length in four bytes, then the data.
    const std::size_t first = theme::themeFile(t).size() - 1 + 5;
    t.specialSizes = {theme::specialSize(9, true, 2, 2)};
    const std::size_t second = theme::themeFile(t).size() - 1 + 5;
    t.specialSizes.push_back(theme::specialSize(13, true, 2, 2));
    std::string bytes = theme::themeFile(t);
    std::fill(bytes.begin() + long(first), bytes.begin() + long(second - 5), 'x');
    std::fill(bytes.begin() + long(second), bytes.end() - 1, 'y');
    bytes += "anything after the index";
    auto d = load(bytes);
    for (unsigned char size = 0; size <= MAXBOARDSIZE; ++size)
        EXPECT_EQ(d->getSpecialPos(size), std::streamoff(size == 9 ? first : size == 13 ? second : 0)) << int(size);

    auto plain = load(theme::simpleTheme(true));
    for (unsigned char size = 0; size <= MAXBOARDSIZE; ++size) EXPECT_EQ(plain->getSpecialPos(size), 0);
}

// Every variant of every section, in both colour modes, loaded and drawn.
struct Variant {
    const char* what;
    std::function<void(format::Theme&, bool tc)> sections;  // background, panel and stones of the simple theme
    int markerWidth;
    Color expectBackgroundAt00, expectPanelAt;  // pixel (630, 30)
};

TEST_F(DatafileTest, EveryVariantLoadsAndDraws) {
    const auto tile = [](int x, int y) { return (x + y) % 7 + 100; };
    const std::vector<Variant> variants = {
        {"plain, 3D, coloured stones", [](format::Theme&, bool) {}, 0, testColour(9), testColour(10)},
        {"tiled, picture panel, stone pictures",
         [&](format::Theme& t, bool tc) {
             t.background.tile = theme::picture(5, 3, tile, tc);
             t.panel = theme::panelPicture(tc);
             t.stones = theme::stonePictures(tc);
         },
         6, testColour(100), testColour(50)},
        {"plain, buttons in the background",
         [](format::Theme& t, bool tc) {
             t.background.color = theme::pixel(8, tc);
             t.panel = theme::panelInBackground(tc);
         },
         0, testColour(8), testColour(8)},
    };
    for (bool tc : {false, true})
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(v.what) + (tc ? ", true colour" : ", palette"));
            format::Theme t = theme::simpleModel(tc);
            v.sections(t, tc);
            if (v.markerWidth) t.markerSprite = theme::picture(v.markerWidth, 4, theme::solid(70), tc);
            auto d = load(theme::themeFile(t));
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
            format::Theme t = theme::simpleModel(tc);
            t.specialSizes = {theme::specialSize(5, tc)};
            const std::string bytes = theme::themeFile(t);
            auto d = fromFile ? loadFile(bytes) : load(bytes);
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
// an opaque black one (set as it is: the test palette has no black).
TEST_F(DatafileTest, TrueColourSpritesKeepOpaqueBlack) {
    format::Theme t = theme::simpleModel(true);
    format::SpecialSize& one = t.specialSizes.emplace_back();
    one.size = 1;
    one.lines.picture = format::Picture(2, 1);
    one.lines.picture.pixels[1] = 0x000000;
    for (int colour : {1, 2}) one.records.push_back({theme::placed(5, 5, theme::picture(1, 1, theme::solid(colour), true)), {}});
    auto d = load(theme::themeFile(t));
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
    format::Theme t = theme::simpleModel(true);
    t.specialSizes = {theme::specialSize(5, true)};
    auto d = loadFile(theme::themeFile(t));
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

// The simple true-colour theme with one marker character replaced, found
// where the reader says the sections lie.
std::string withMarker(char marker, char replacement) {
    std::string bytes = theme::simpleTheme(true);
    const format::ReadResult r = theme::readBack(bytes);
    auto last = [&](const char* name) {
        const format::SectionInfo& s = theme::section(r, name);
        return s.offset + s.length - 1;
    };
    const std::map<char, std::size_t> at = {
        {'B', last("background")},
        {'M', last("button panel")},
        {'P', last("marker sprite")},
        {'F', theme::section(r, "reserved fields").offset + 4},  // behind the reserved number
        {'S', last("reserved fields")},
        {'L', last("board lines")},
        {'T', theme::section(r, "stones").offset + 4 + 2 * 3},  // behind the stone size and two colours
        {'C', last("ownership colours")},
    };
    const std::size_t i = at.at(marker);
    EXPECT_EQ(bytes.at(i), marker);
    bytes[i] = replacement;
    return bytes;
}

TEST_F(DatafileTest, MalformedFilesStop) {
    const std::string good = theme::simpleTheme(true);
    const std::string refused = "the theme cannot be used: ";
    struct Case { const char* what; std::string bytes; std::string stop; };
    const std::string head = good.substr(0, good.size() - 1);  // without the byte that ends the index
    // The same with a special size 9, its index entry right behind head.
    format::Theme t = theme::simpleModel(true);
    t.specialSizes = {theme::specialSize(9, true, 2, 2)};
    const std::string nine = theme::themeFile(t);
    std::string sizeTwentyTwo = nine;
    sizeTwentyTwo.at(head.size()) = 22;
    // Cut behind the background's tile size, which is made 20000 x 2.
    const std::size_t tileAt = theme::section(theme::readBack(good), "background").offset;
    std::string hugeTile = good.substr(0, tileAt + 4);
    hugeTile.replace(tileAt, 4, std::string("\x20\x4e\x02\x00", 4));
    t = theme::simpleModel(true);
    t.background.tile = theme::picture(16384, 1, theme::solid(1), true);
    const std::string wideTile = theme::themeFile(t);
    const std::vector<Case> cases = {
        {"wrong magic", "Vorem" + good.substr(5), refused + "header section, byte 4: not a theme file"},
        {"no terminator", replaced(good, std::string("Vorel\0", 6), "Vorel!"), refused + "header section, byte 5: not a theme file"},
        {"index entry for size 22", sizeTwentyTwo,
         refused + "index of special sizes section, byte " + std::to_string(head.size()) + ": board size 22"},
        {"file ends inside the index", nine.substr(0, head.size() + 5 + 5),  // the entry, five bytes of its data
         refused + "index entry for size 9 section, byte " + std::to_string(head.size() + 5) + ": the file ends"},
        {"file ends before the index", head, refused + "index of special sizes section, byte " + std::to_string(head.size())},
        {"stones marker", withMarker('T', 't'), refused + "stones section, byte "},
        {"tile larger than any screen", hugeTile,
         refused + "background section, byte 19: the background tile is 20000 x 2 pixels, larger than the program draws"},
        {"tile SDL cannot make", wideTile, "cannot make a picture of 16384 x 1 pixels"},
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
        const std::string full = theme::themeFile(theme::richModel(tc));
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
        const char* what;
        format::Panel (*panel)(bool tc);
        bool stops;
    } cases[] = {
        {"3D", theme::panel3d, true},
        {"picture", [](bool tc) { return theme::panelPicture(tc); }, false},
        {"in the background", [](bool tc) { return theme::panelInBackground(tc); }, false},
    };
    for (const Case& c : cases) {
        format::Theme t = theme::simpleModel(true);
        t.panel = c.panel(true);
        // As the program loads it, from a directory without the font.
        theme::writeFile(path, theme::themeFile(t));
        WorkingDirectory root("/");
        const std::string stop = stopMessage([&] { Datafile d(path); });
        if (c.stops) {
            EXPECT_EQ(stop.rfind("cannot open the font \"timrom.ttf\"", 0), 0u) << c.what << ": " << stop;
        } else {
            EXPECT_EQ(stop, "") << c.what;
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
    std::string bytes = theme::simpleTheme(true);
    bytes[4] = 'x';  // "Vorex"
    theme::writeFile(path, bytes);
    EXPECT_EXIT(Datafile d(path), testing::ExitedWithCode(1),
                "vorel: the theme file \"" + path + "\" cannot be used: header section, byte 4: not a theme file");
    std::remove(path.c_str());
}

}  // namespace
