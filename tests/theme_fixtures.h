#pragma once
// Small themes for the tests and the fuzz corpus, built as the theme
// format's model holds them: sections (pixel, picture, panel3d...) for the
// layers that are made from them, whole themes (simpleModel) that the
// format's writer turns into files. A damaged file is a good one with bytes
// cut or changed where the reader says its sections lie. Colours are given
// as indices into testColour's table; in true-colour mode the model spells
// out that entry's red, green and blue, so the same theme reads as the same
// colours in both modes.

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "format/theme.h"
#include "format/themereader.h"
#include "format/themewriter.h"
#include "gfx/color.h"

namespace theme {

// The label font that the build puts beside the program.
inline const std::string labelFont = VOREL_BUILD_DIR "/timrom.ttf";

// Colour i of the tests' palette. Index 255 is the sprites' transparent key.
inline Color testColour(int i) {
    return Color(static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 0);
}

// Makes testColour's table the shared palette (palette mode).
inline void useTestPalette() {
    Color::setTrueColor();
    SDL_Color* table = new SDL_Color[256]();
    for (int i = 0; i < 255; ++i) table[i] = testColour(i);
    Color::setPalette(table);
}

// Pixel colour index at (x, y), or -1 for a transparent pixel.
using Picture = std::function<int(int x, int y)>;
inline Picture solid(int colour) { return [colour](int, int) { return colour; }; }
constexpr int CLEAR = -1;

// The colour mode of the model's pixels made the process-wide one.
inline void useMode(bool trueColour) {
    if (trueColour) Color::setTrueColor();
    else useTestPalette();
}

// Colour i of testColour's table as the theme format's model holds it.
inline format::Pixel pixel(int i, bool trueColour) {
    if (!trueColour) return static_cast<format::Pixel>(i);
    const Color c = testColour(i);
    return format::Pixel(c.red()) << 16 | format::Pixel(c.green()) << 8 | c.blue();
}
inline format::Picture picture(int w, int h, const Picture& p, bool trueColour) {
    format::Picture out(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = p(x, y);
            out.pixels[std::size_t(y) * w + x] = c == CLEAR ? format::kClear : pixel(c, trueColour);
        }
    return out;
}
inline format::Placed placed(int x, int y, format::Picture p) {
    return format::Placed{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), std::move(p)};
}

struct Corners {
    int x[4], y[4];
};
constexpr Corners squareBoard{{20, 580, 580, 20}, {20, 20, 580, 580}};

// The board lines of squareBoard in colour 3.
inline format::BoardLines squareLines(bool trueColour) {
    format::BoardLines b;
    for (int i = 0; i < 4; ++i)
        b.corners[i] = format::Corner{static_cast<std::int16_t>(squareBoard.x[i]), static_cast<std::int16_t>(squareBoard.y[i])};
    b.lineColor = pixel(3, trueColour);
    return b;
}
inline format::Stones stoneColours(bool trueColour, int black = 1, int white = 2, int marker = 4) {
    format::Stones s;
    s.blackColor = pixel(black, trueColour), s.whiteColor = pixel(white, trueColour), s.markerColor = pixel(marker, trueColour);
    return s;
}

// Six buttons of 100 x 30 in a column at x 620. The 3D panel gives each its
// own colours; the picture panel is 'side' x 'side' at (610, 10), with a
// pressed picture of 'side' x side / 2 at (300 + i, 5 + 30 i) for every
// button i but the last; the panel in the background has pressed pictures of
// that size over the buttons.
inline format::Button button(int i) {
    format::Button b;
    b.width = 100, b.height = 30, b.x = 620, b.y = static_cast<std::int16_t>(20 + 40 * i);
    return b;
}
inline format::Panel panel3d(bool trueColour) {
    format::Panel p;
    for (int i = 0; i < 6; ++i) {
        format::Button& b = p.buttons[i] = button(i);
        b.face = pixel(10 + i, trueColour), b.light = pixel(20 + i, trueColour);
        b.shadow = pixel(30 + i, trueColour), b.text = pixel(40 + i, trueColour);
    }
    return p;
}
inline format::Panel panelPicture(bool trueColour, int side = 40) {
    format::Panel p;
    p.style = format::PanelStyle::Picture;
    p.picture = placed(610, 10, picture(side, side, solid(50), trueColour));
    for (int i = 0; i < 6; ++i) {
        p.buttons[i] = button(i);
        if (i < 5) p.buttons[i].pressed = placed(300 + i, 5 + 30 * i, picture(side, side / 2, solid(60 + i), trueColour));
    }
    return p;
}
inline format::Panel panelInBackground(bool trueColour, int side = 40) {
    format::Panel p;
    p.style = format::PanelStyle::InBackground;
    for (int i = 0; i < 6; ++i) {
        p.buttons[i] = button(i);
        p.buttons[i].pressed = placed(620, 20 + 40 * i, picture(side, side / 2, solid(60 + i), trueColour));
    }
    return p;
}

// Special size n: a lines picture of n * pitch pixels a side at (90, 90),
// and for every point a side x side picture at (100, 100) plus pitch per
// column and row, the highest row at the top; with side > pitch neighbouring
// pictures overlap. No overlays.
inline format::SpecialSize specialSize(int n, bool trueColour, int side = 24, int pitch = 20) {
    format::SpecialSize s;
    s.size = static_cast<std::uint8_t>(n);
    const int extent = n * pitch;
    s.lines = placed(90, 90, picture(extent, extent, [pitch](int x, int y) { return x % pitch && y % pitch ? CLEAR : 3; }, trueColour));
    for (int r = n - 1; r >= 0; --r)
        for (int c = 0; c < n; ++c)
            for (int colour : {1, 2})
                s.records.push_back({placed(100 + pitch * c, 100 + pitch * (n - 1 - r), picture(side, side, solid(colour), trueColour)), {}});
    return s;
}

// Stone pictures of side x side in colours 1 and 2, a marker picture of 5 x 5
// in colour 4.
inline format::Stones stonePictures(bool trueColour, int side = 21) {
    format::Stones s;
    s.black = picture(side, side, solid(1), trueColour);
    s.white = picture(side, side, solid(2), trueColour);
    s.marker = picture(5, 5, solid(4), trueColour);
    return s;
}

// A whole theme with every section in its simplest form: "demo", 800 x 600,
// palette (testColour's table) or true colour, plain background 9, 3D panel,
// no marker sprite, the 19 x 19 board of squareBoard, coloured stones,
// owners 5 and 6, no special sizes. Tests change the parts they are about.
inline format::Theme simpleModel(bool trueColour) {
    format::Theme t;
    t.name = "demo";
    t.xRes = 800, t.yRes = 600;
    t.mode = trueColour ? format::Mode::TrueColor : format::Mode::Palette;
    for (int i = 0; i < format::kPaletteSize; ++i) {
        const Color c = testColour(i);
        t.palette[i] = {c.red(), c.green(), c.blue()};
    }
    t.background.color = pixel(9, trueColour);
    t.panel = panel3d(trueColour);
    t.board = squareLines(trueColour);
    t.stones = stoneColours(trueColour);
    t.ownerBlack = pixel(5, trueColour), t.ownerWhite = pixel(6, trueColour);
    return t;
}

// The simple theme with every kind of section: a tile, a panel picture, a
// marker sprite, stone pictures and a special size of two lines.
inline format::Theme richModel(bool trueColour) {
    format::Theme t = simpleModel(trueColour);
    t.background.tile = picture(3, 2, solid(7), trueColour);
    t.panel = panelPicture(trueColour, 4);
    t.markerSprite = picture(2, 2, solid(70), trueColour);
    t.stones = stonePictures(trueColour, 3);
    t.specialSizes = {specialSize(2, trueColour, 4, 3)};
    return t;
}

// The file of a theme, as the theme format's writer lays it out.
inline std::string themeFile(const format::Theme& t) {
    const std::vector<std::uint8_t> bytes = format::writeTheme(t);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string simpleTheme(bool trueColour) { return themeFile(simpleModel(trueColour)); }

// The section 'name' as the theme format's reader found it in a good file,
// for damage at its offsets.
inline const format::SectionInfo& section(const format::ReadResult& r, const std::string& name) {
    for (const format::SectionInfo& s : r.sections)
        if (s.name == name) return s;
    throw std::logic_error("the theme has no section " + name);
}
inline format::ReadResult readBack(const std::string& file) {
    return format::readTheme(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace theme
