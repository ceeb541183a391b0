/*
 * Turns text into per-pixel coverage and the bounds of its ink. Failing to start SDL_ttf, open a
 * font or render a text throws std::runtime_error, so a caller never gets a half-made result.
 */
#include "text.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace paint {

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}
FontLibrary::~FontLibrary() { TTF_Quit(); }

Font::Font(const std::string& file, int pixels) : font(TTF_OpenFont(file.c_str(), pixels)) {
    if (!font) throw std::runtime_error("cannot open the font " + file);
}
Font::~Font() { TTF_CloseFont(font); }

Glyphs Font::render(const std::string& text) const {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 0}),
                                                           SDL_FreeSurface);
    if (!s) throw std::runtime_error("cannot render the text " + text);
    Glyphs g;
    g.w = s->w, g.h = s->h;
    g.cover.resize(std::size_t(g.w) * g.h);
    // The bounds start inside out, so the first inked pixel sets all four; a text without ink
    // keeps left greater than right.
    g.left = g.w, g.top = g.h;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            Uint8 r, gr, b, a;
            // The pitch counts bytes and may include padding, so rows are stepped by it and not by
            // the width.
            SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &gr, &b, &a);
            g.cover[std::size_t(y) * g.w + x] = a / 255.0;
            if (a == 0) continue;
            g.left = std::min(g.left, x), g.right = std::max(g.right, x);
            g.top = std::min(g.top, y), g.bottom = std::max(g.bottom, y);
        }
    return g;
}

}  // namespace paint
