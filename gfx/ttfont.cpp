#include "gfx/ttfont.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/check.h"

std::map<std::string, TTFReference> TTFont::cache;

namespace {

// The font engine starts with the first font, after the window is up: a
// theme without labels never needs it.
void startFontEngine() {
    static const bool started = [] {
        if (TTF_Init() != 0) vorel::fatal(std::string("cannot start the font engine: ") + TTF_GetError());
        return true;
    }();
    (void)started;
}

}  // namespace

TTFont::TTFont(const std::string& file, int size) : font(nullptr), key(file + "@" + std::to_string(size)) {
    startFontEngine();
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // SDL_ttf keeps the file open as long as the font; opened close-on-exec
        // ("e"), it does not leak into every engine started after it.
        FILE* stream = std::fopen(file.c_str(), "rbe");
        if (!stream) vorel::fatal("cannot open the font \"" + file + "\": " + std::strerror(errno));
        TTF_Font* opened = TTF_OpenFontRW(SDL_RWFromFP(stream, SDL_TRUE), 1, size);
        if (!opened) vorel::fatal("cannot open the font \"" + file + "\": " + TTF_GetError());
        entry = cache.emplace(key, TTFReference{opened, 0}).first;
    }
    ++entry->second.count;
    font = entry->second.font;
}

bool TTFont::readable(const std::string& file) { return access(file.c_str(), R_OK) == 0; }

TTFont::~TTFont() {
    auto entry = cache.find(key);
    if (--entry->second.count == 0) {
        TTF_CloseFont(entry->second.font);
        cache.erase(entry);
    }
}

Surface* TTFont::render(const std::string& text, const Color& colour) {
    rendered.reset();
    rendered.reset(new Surface(TTF_RenderUTF8_Blended(font, text.c_str(), colour)));
    return rendered.get();
}

int TTFont::lineSkip() const { return TTF_FontLineSkip(font); }

int TTFont::width(const std::string& text) const {
    int w = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
    return w;
}

void Surface::text(const Point& p, const std::string& text, const Color& colour, TTFont& font,
                   signed char valign, signed char halign) {
    const Surface* image = font.render(text, colour);
    const int w = image->width(), h = image->height();
    const int y = valign > 0 ? p.getY() : valign == 0 ? p.getY() - h / 2 : p.getY() - h;
    const int x = halign < 0 ? p.getX() : halign == 0 ? p.getX() - w / 2 : p.getX() - w;
    image->blit(*this, Point(x, y));
}
