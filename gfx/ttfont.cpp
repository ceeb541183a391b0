#include "gfx/ttfont.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/check.h"

std::map<std::string, TTFReference> TTFont::cache;

namespace {

// SDL_ttf is opened with the first font rather than linked: it brings
// FreeType, libpng, zlib and Brotli, and loading them (and every later
// symbol lookup of SDL 2 passing through them) made the start about 6 %
// slower before the window could map. A theme without labels never needs it.
struct FontLibrary {
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFontRW) openFontRW;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_RenderUTF8_Blended) renderUTF8Blended;
    decltype(&TTF_SizeUTF8) sizeUTF8;
    decltype(&TTF_FontLineSkip) fontLineSkip;
};

constexpr const char* LIBRARY = "libSDL_ttf-2.0.so.0";

template <typename Function>
void find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) vorel::fatal(std::string("the font library ") + LIBRARY + " has no " + name);
}

// Loaded and started once; never closed, as SDL_ttf's fonts live to the end.
const FontLibrary& fonts() {
    static const FontLibrary library = [] {
        void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) vorel::fatal(std::string("cannot load the font library: ") + dlerror());
        FontLibrary l{};
        find(handle, "TTF_Init", l.init);
        find(handle, "TTF_OpenFontRW", l.openFontRW);
        find(handle, "TTF_CloseFont", l.closeFont);
        find(handle, "TTF_RenderUTF8_Blended", l.renderUTF8Blended);
        find(handle, "TTF_SizeUTF8", l.sizeUTF8);
        find(handle, "TTF_FontLineSkip", l.fontLineSkip);
        if (l.init() != 0) vorel::fatal(std::string("cannot start the font library: ") + SDL_GetError());
        return l;
    }();
    return library;
}

}  // namespace

TTFont::TTFont(const std::string& file, int size) : font(nullptr), key(file + "@" + std::to_string(size)) {
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // SDL_ttf keeps the file open as long as the font; opened close-on-exec
        // ("e"), it does not leak into every engine started after it.
        FILE* stream = std::fopen(file.c_str(), "rbe");
        if (!stream) vorel::fatal("cannot open the font \"" + file + "\": " + std::strerror(errno));
        TTF_Font* opened = fonts().openFontRW(SDL_RWFromFP(stream, SDL_TRUE), 1, size);
        if (!opened) vorel::fatal("cannot open the font \"" + file + "\": " + SDL_GetError());
        entry = cache.emplace(key, TTFReference{opened, 0}).first;
    }
    ++entry->second.count;
    font = entry->second.font;
}

TTFont::~TTFont() {
    auto entry = cache.find(key);
    if (--entry->second.count == 0) {
        fonts().closeFont(entry->second.font);
        cache.erase(entry);
    }
}

Surface* TTFont::render(const std::string& text, const Color& colour) {
    rendered.reset();
    rendered.reset(new Surface(fonts().renderUTF8Blended(font, text.c_str(), colour)));
    return rendered.get();
}

int TTFont::lineSkip() const { return fonts().fontLineSkip(font); }

int TTFont::width(const std::string& text) const {
    int w = 0;
    fonts().sizeUTF8(font, text.c_str(), &w, nullptr);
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
