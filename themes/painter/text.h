#pragma once
// Text for the painted pictures: coordinates beside the board and labels on
// painted buttons, rendered by SDL_ttf from the label font.

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace paint {

// SDL_ttf for as long as it lives; fonts are opened within its lifetime.
struct FontLibrary {
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
};

// A rendered text: how much of each pixel of a w x h box the glyphs cover,
// 0 to 1, and the box around the pixels they touch at all.
struct Glyphs {
    int w = 0, h = 0;
    std::vector<double> cover;
    int left = 0, top = 0, right = -1, bottom = -1;  // ink, inclusive
    double at(int x, int y) const { return cover[std::size_t(y) * w + x]; }
};

class Font {
public:
    Font(const std::string& file, int pixels);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Glyphs render(const std::string& text) const;

private:
    TTF_Font* font;
};

}  // namespace paint
