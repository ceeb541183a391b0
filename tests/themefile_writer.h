#pragma once
// Small themes for the tests: sections as the theme format's model holds
// them (pixel, picture, panel3d...), for the layers that are made from it, and
// a byte writer for files laid out by hand, damaged ones included, and the
// fuzz corpus. Colours are given as indices into testColour's table; in
// true-colour mode both spell out that entry's red, green and blue, so the
// same theme reads as the same colours in both modes.

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "format/theme.h"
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

// The panels of Writer::menu3d, menuPicture and menuInBackground.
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

// The special size n of Writer::specialData, as the model holds it.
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

class Writer {
public:
    explicit Writer(bool trueColour) : trueColour_(trueColour) {}

    Writer& u8(int v) { bytes_.push_back(static_cast<char>(v & 0xFF)); return *this; }
    Writer& u16(int v) { return u8(v).u8(v >> 8); }
    Writer& s16(int v) { return u16(v & 0xFFFF); }
    Writer& u32(std::uint32_t v) { return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16)); }
    Writer& text(const std::string& s) { bytes_ += s; return *this; }
    Writer& colour(int i) {
        if (!trueColour_) return u8(i);
        const Color c = testColour(i);
        return u8(c.red()).u8(c.green()).u8(c.blue());
    }

    // A plain image: every pixel in reading order.
    Writer& image(int w, int h, const Picture& p) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) colour(p(x, y));
        return *this;
    }
    // A sprite body: runs of up to 255 transparent, then up to 255 opaque
    // pixels; no count byte after a skip that completes the picture.
    Writer& sprite(int w, int h, const Picture& p) {
        const long total = static_cast<long>(w) * h;
        auto at = [&](long i) { return p(static_cast<int>(i % w), static_cast<int>(i / w)); };
        for (long i = 0; i < total;) {
            int skip = 0;
            while (i < total && skip < 255 && at(i) == CLEAR) ++skip, ++i;
            u8(skip);
            if (i >= total) break;
            std::vector<int> run;
            while (i < total && run.size() < 255 && at(i) != CLEAR) run.push_back(at(i++));
            u8(static_cast<int>(run.size()));
            for (int c : run) colour(c);
        }
        return *this;
    }

    // ---- Sections, in file order ----
    Writer& header(const std::string& name = "demo", int xRes = 800, int yRes = 600) {
        text("Vorel").u8(0).text(name).u16(xRes).u16(yRes).u8(trueColour_ ? 1 : 0);
        if (!trueColour_)
            for (int i = 0; i < 255; ++i) {
                const Color c = testColour(i);
                u8(c.red()).u8(c.green()).u8(c.blue());
            }
        return *this;
    }
    Writer& plainBackground(int colourIndex) { return u16(0).u16(0).colour(colourIndex).text("B"); }
    Writer& tiledBackground(int w, int h, const Picture& p) { return u16(w).u16(h).image(w, h, p).text("B"); }

    // Six buttons of 100 x 30 in a column at x 620, each with its own colours.
    Writer& menu3d() {
        u8(0).u16(0).u16(0);
        for (int i = 0; i < 6; ++i) {
            button(i);
            colour(10 + i).colour(20 + i).colour(30 + i).colour(40 + i);
        }
        return reservedPoints().text("M");
    }
    // A panel picture of 'side' x 'side' at (610, 10); every button but the
    // last a pressed picture of 'side' x side / 2 at (300 + nr, 5 + 30 nr).
    Writer& menuPicture(int side = 40) {
        u8(0).u16(side).u16(side).s16(610).s16(10).sprite(side, side, solid(50));
        for (int i = 0; i < 6; ++i) {
            button(i);
            if (i == 5) u16(0).u16(0);
            else u16(side).u16(side / 2).s16(300 + i).s16(5 + 30 * i).sprite(side, side / 2, solid(60 + i));
        }
        return reservedPoints().text("M");
    }
    // Pressed pictures of 'side' x side / 2 over the push rectangles.
    Writer& menuInBackground(int side = 40) {
        u8(1);
        for (int i = 0; i < 6; ++i) {
            button(i);
            u16(side).u16(side / 2).s16(620).s16(20 + 40 * i).sprite(side, side / 2, solid(60 + i));
        }
        return reservedPoints().text("M");
    }

    Writer& markerSprite(int w = 0, int h = 0) {
        u16(w).u16(h);
        if (w && h) sprite(w, h, solid(70));
        return text("P").u16(0).u16(0).text("F").text("abc").text("S");
    }
    Writer& boardLines(const Corners& c = squareBoard, int colourIndex = 3) {
        for (int i = 0; i < 4; ++i) s16(c.x[i]).s16(c.y[i]);
        return colour(colourIndex).text("L");
    }
    Writer& stoneColours(int black = 1, int white = 2, int marker = 4) {
        return u16(0).u16(0).colour(black).colour(white).text("T").u16(0).u16(0).colour(marker);
    }
    // Stone pictures of side x side and a marker picture of 5 x 5.
    Writer& stonePictures(int side = 21) {
        u16(side).u16(side).sprite(side, side, solid(1)).sprite(side, side, solid(2));
        return text("T").u16(5).u16(5).sprite(5, 5, solid(4));
    }
    Writer& owners(int black = 5, int white = 6) { return colour(black).colour(white).text("C"); }

    // An index entry whose data are 'data' (written by a Writer of the same mode).
    Writer& special(int size, const std::string& data) {
        return u8(size).u32(static_cast<std::uint32_t>(data.size())).text(data);
    }
    Writer& endIndex() { return u8(0); }

    // The data of a special size n: a lines picture of n * pitch pixels a
    // side at (90, 90), and for every point a side x side picture at
    // (100, 100) plus pitch per column and row, the highest row at the top;
    // with side > pitch neighbouring pictures overlap. No overlays.
    Writer& specialData(int n, int side = 24, int pitch = 20) {
        const int extent = n * pitch;
        u16(extent).u16(extent).s16(90).s16(90).sprite(extent, extent, [pitch](int x, int y) {
            return x % pitch && y % pitch ? CLEAR : 3;
        });
        for (int r = n - 1; r >= 0; --r)
            for (int c = 0; c < n; ++c)
                for (int colour : {1, 2})
                    u16(side).u16(side).s16(100 + pitch * c).s16(100 + pitch * (n - 1 - r))
                        .sprite(side, side, solid(colour)).u8(0).text("S");
        return *this;
    }

    const std::string& bytes() const { return bytes_; }
    bool trueColour() const { return trueColour_; }

private:
    Writer& button(int i) { return u16(100).u16(30).s16(620).s16(20 + 40 * i); }
    Writer& reservedPoints() {
        for (int i = 0; i < 8; ++i) s16(i);
        return *this;
    }

    bool trueColour_;
    std::string bytes_;
};

// A whole theme with every section in its simplest form: palette or true
// colour, plain background, 3D panel, coloured stones, the 19 x 19 board of
// squareBoard, no special sizes.
inline std::string simpleTheme(bool trueColour) {
    Writer w(trueColour);
    w.header().plainBackground(9).menu3d().markerSprite().boardLines().stoneColours().owners().endIndex();
    return w.bytes();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace theme
