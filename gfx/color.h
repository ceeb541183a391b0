#pragma once
// A colour value. The colour mode (true colour or palette) and the palette
// are process-wide: the theme loader sets them once, before any other colour
// is made.

#include <SDL.h>

class Color {
public:
    Color() = default;
    Color(Uint8 r, Uint8 g, Uint8 b, Uint8 a) : red_(r), green_(g), blue_(b), alpha_(a) {}
    explicit Color(Uint8 paletteIndex);  // palette mode only

    Uint8 red() const   { return red_; }
    Uint8 green() const { return green_; }
    Uint8 blue() const  { return blue_; }
    Uint8 alpha() const { return alpha_; }
    Uint8 index() const { return index_; }
    void setAlpha(Uint8 a) { alpha_ = a; }

    operator SDL_Color() const;
    void lookupPalette();

    // Takes ownership of a table of 256 entries and switches to palette mode.
    static void setPalette(SDL_Color* table);
    static void setTrueColor();
    static SDL_Color* getPalette() { return palette; }
    static bool getTrueColor() { return trueColor != 0; }

    friend bool operator==(const Color& a, const Color& b) {
        return a.red_ == b.red_ && a.green_ == b.green_ && a.blue_ == b.blue_ && a.alpha_ == b.alpha_;
    }

private:
    Uint8 red_ = 0;
    Uint8 green_ = 0;
    Uint8 blue_ = 0;
    Uint8 alpha_ = 0;
    Uint8 index_ = 0;

    static SDL_Color* palette;
    static int trueColor;
};
