#include "gfx/ttfont.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/check.h"

std::map<std::string, TTFReference> TTFont::cache;

namespace {

// SDL_ttf, with FreeType and the libraries it draws in, is opened with the
// first font, after the window is up, not linked: loading them before main
// was most of what the program's start cost beyond SDL's own, and a theme
// without labels never needs them.
struct FontEngine {
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFontRW) openFontRW;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_RenderUTF8_Blended) renderBlended;
    decltype(&TTF_FontLineSkip) fontLineSkip;
    decltype(&TTF_SizeUTF8) sizeUTF8;
};

constexpr char fontLibrary[] = "libSDL_ttf-2.0.so.0";

template <typename Function>
void find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) vorel::fatal(std::string("cannot start the font engine: ") + fontLibrary + " has no " + name);
}

const FontEngine& engine() {
    static const FontEngine loaded = [] {
        // Never closed: the library's own state lives until the program ends.
        void* library = dlopen(fontLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) vorel::fatal(std::string("cannot start the font engine: ") + dlerror());
        FontEngine e{};
        find(library, "TTF_Init", e.init);
        find(library, "TTF_OpenFontRW", e.openFontRW);
        find(library, "TTF_CloseFont", e.closeFont);
        find(library, "TTF_RenderUTF8_Blended", e.renderBlended);
        find(library, "TTF_FontLineSkip", e.fontLineSkip);
        find(library, "TTF_SizeUTF8", e.sizeUTF8);
        if (e.init() != 0) vorel::fatal(std::string("cannot start the font engine: ") + SDL_GetError());
        return e;
    }();
    return loaded;
}

}  // namespace

TTFont::TTFont(const std::string& file, int size) : font(nullptr), key(file + "@" + std::to_string(size)) {
    const FontEngine& ttf = engine();
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // SDL_ttf keeps the file open as long as the font; opened close-on-exec
        // ("e"), it does not leak into every engine started after it.
        FILE* stream = std::fopen(file.c_str(), "rbe");
        if (!stream) vorel::fatal("cannot open the font \"" + file + "\": " + std::strerror(errno));
        TTF_Font* opened = ttf.openFontRW(SDL_RWFromFP(stream, SDL_TRUE), 1, size);
        if (!opened) vorel::fatal("cannot open the font \"" + file + "\": " + SDL_GetError());
        entry = cache.emplace(key, TTFReference{opened, 0}).first;
    }
    ++entry->second.count;
    font = entry->second.font;
}

bool TTFont::readable(const std::string& file) { return access(file.c_str(), R_OK) == 0; }

TTFont::~TTFont() {
    auto entry = cache.find(key);
    if (--entry->second.count == 0) {
        engine().closeFont(entry->second.font);
        cache.erase(entry);
    }
}

Surface* TTFont::render(const std::string& text, const Color& colour) {
    rendered.reset();
    rendered.reset(new Surface(engine().renderBlended(font, text.c_str(), colour)));
    return rendered.get();
}

int TTFont::lineSkip() const { return engine().fontLineSkip(font); }

int TTFont::width(const std::string& text) const {
    int w = 0;
    engine().sizeUTF8(font, text.c_str(), &w, nullptr);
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
