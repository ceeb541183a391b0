#pragma once
// A theme file as data: every field the file holds, in the file's own terms,
// and the limits of the format. The writer (themewriter.h) turns it into
// bytes, the reader (themereader.h) back; the program builds its pictures
// from it, and the theme tool builds it from a manifest and PNG pictures or
// takes it apart again.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gametypes/board.h"

namespace format {

enum class Mode { Palette, TrueColor };

// A colour as the file stores it: a palette index in a palette file,
// 0xRRGGBB in a true-colour file.
using Pixel = std::uint32_t;
// A transparent pixel of a sprite.
inline constexpr Pixel kClear = 0xFFFFFFFFu;
// Palette index 255 is the program's transparent key; the file holds 255 entries.
inline constexpr int kPaletteSize = 255;
// Special sizes are board sizes the game can play: 1 to MAXBOARDSIZE.
inline constexpr int kMinSpecialSize = 1;
// The panel's buttons in file order, by the names the format gives them.
inline constexpr int kButtons = 6;
inline constexpr const char* kButtonLabels[kButtons] = {"Quit", "Pass", "New", "Done", "Options", "About"};
// What the buttons say where the program or the shipped themes' painter
// writes the label: the Done button takes back, and says so. A manifest's
// label may be either.
inline constexpr const char* kShownLabels[kButtons] = {"Quit", "Pass", "New", "Undo", "Options", "About"};

// True for the bytes the program's word reader treats as white space: the
// name ends at one, and markers may follow some.
inline bool isWhiteSpace(std::uint8_t c) { return c == 32 || (c >= 9 && c <= 13); }

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

struct Picture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<Pixel> pixels;  // width * height in reading order; kClear where transparent

    Picture() = default;
    Picture(std::uint16_t w, std::uint16_t h, Pixel fill = kClear) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    // The file leaves a picture out when either side is 0.
    bool empty() const { return width == 0 || height == 0; }
    friend bool operator==(const Picture& a, const Picture& b) {
        return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
    }
};

// A picture with the screen position of its upper-left corner.
struct Placed {
    std::int16_t x = 0;
    std::int16_t y = 0;
    Picture picture;
};

struct Background {
    Picture tile;     // a plain image, repeated from the screen's origin; no transparency
    Pixel color = 0;  // used when the tile is empty
};

struct Button {
    std::int16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
    Placed pressed;                                // picture and background panels only
    Pixel face = 0, light = 0, shadow = 0, text = 0;  // 3D panels only
};

enum class PanelStyle {
    ThreeD,        // bevelled buttons in four colours, labels drawn by the program
    Picture,       // one sprite for the panel, optional sprites for pressed buttons
    InBackground,  // the background shows the buttons; only the pressed sprites
};

struct Panel {
    PanelStyle style = PanelStyle::ThreeD;
    Placed picture;  // Picture style only
    std::array<Button, kButtons> buttons;
};

struct Corner {
    std::int16_t x = 0, y = 0;
};

// The board's outer edge, clockwise from the top left, and the line colour.
struct BoardLines {
    std::array<Corner, 4> corners;
    Pixel lineColor = 0;
};

struct Stones {
    Picture black, white;  // both pictures of one size, or both empty
    Pixel blackColor = 0, whiteColor = 0;
    Picture marker;
    Pixel markerColor = 0;
};

// Overlay slots as the file numbers them: the neighbour in the board's own
// directions (row - 1, column + 1, row + 1, column - 1) is black, then the
// same four for white. Row 0 is the bottom line, so row - 1 is down on screen.
struct StoneRecord {
    Placed stone;
    std::array<std::optional<Picture>, 8> overlays;  // each of the stone's size
};

struct SpecialSize {
    std::uint8_t size = 0;
    Placed lines;
    // 2 * size * size records: points from the top row down, each row from
    // the left; per point the black stone, then the white one.
    std::vector<StoneRecord> records;
};

struct Theme {
    std::string name;
    std::uint16_t xRes = 0, yRes = 0;
    Mode mode = Mode::Palette;
    std::array<Rgb, kPaletteSize> palette{};  // palette files only
    Background background;
    Panel panel;
    Picture markerSprite;  // kept by the program, not drawn
    BoardLines board;
    Stones stones;
    Pixel ownerBlack = 0, ownerWhite = 0;
    std::vector<SpecialSize> specialSizes;
};

// Index of the record of (row, col) and colour in SpecialSize::records.
inline std::size_t recordIndex(int size, int row, int col, bool black) {
    return 2 * (std::size_t(size - 1 - row) * size + col) + (black ? 0 : 1);
}

// Calls colour(Pixel&) for every colour record and picture(Picture&, bool
// sprite) for every picture that the file holds; fields that the file
// leaves out are skipped. Only sprites may have transparent pixels.
template <class T, class C, class P>
void forEachField(T& theme, C colour, P picture) {
    if (theme.background.tile.empty()) colour(theme.background.color);
    else picture(theme.background.tile, false);
    const bool threeD = theme.panel.style == PanelStyle::ThreeD;
    if (theme.panel.style == PanelStyle::Picture) picture(theme.panel.picture.picture, true);
    for (auto& b : theme.panel.buttons) {
        if (threeD) colour(b.face), colour(b.light), colour(b.shadow), colour(b.text);
        else picture(b.pressed.picture, true);
    }
    picture(theme.markerSprite, true);
    colour(theme.board.lineColor);
    if (theme.stones.black.empty()) colour(theme.stones.blackColor), colour(theme.stones.whiteColor);
    else picture(theme.stones.black, true), picture(theme.stones.white, true);
    if (theme.stones.marker.empty()) colour(theme.stones.markerColor);
    else picture(theme.stones.marker, true);
    colour(theme.ownerBlack), colour(theme.ownerWhite);
    for (auto& s : theme.specialSizes) {
        picture(s.lines.picture, true);
        for (auto& r : s.records) {
            picture(r.stone.picture, true);
            for (auto& o : r.overlays) if (o) picture(*o, true);
        }
    }
}

// Calls f(pixel, inSprite) for every colour and picture pixel of forEachField.
template <class T, class F>
void forEachPixel(T& theme, F f) {
    forEachField(theme, [&](auto& p) { f(p, false); },
                 [&](auto& pic, bool sprite) { for (auto& p : pic.pixels) f(p, sprite); });
}

// A theme that the file format cannot hold, or a manifest that cannot be built.
struct ThemeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace format
