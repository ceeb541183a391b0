/*
 * Draws and measures UTF-8 text with TrueType fonts, through a font library loaded at run time.
 * Each face and size is opened once, and its handle is counted in a table that all fonts share.
 * Text is first cut into runs, each with the font that draws it; measuring and drawing both start
 * from these runs. A fallback is a font object of its own, counted in the same table. Drawing on a
 * surface goes through the font's render, whose image stays with the font.
 */
#include "gfx/ttfont.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <algorithm>

#include "core/check.h"

// The constructor adds an entry with count 0 and then counts itself; the last user's destructor
// closes the handle and erases the entry.
std::map<std::string, TTFReference> TTFont::cache;

namespace {

// SDL_ttf, with FreeType and the libraries it draws in, is opened with the
// first font, after the window is up, not linked: loading them before main
// was most of what the program's start cost beyond SDL's own, and a theme
// without labels never needs them.
struct FontEngine {
    // decltype only takes each function's type from the header, so the table makes no reference to
    // the symbol that the linker would have to resolve.
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFontIndexRW) openFontIndexRW;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_RenderUTF8_Blended) renderBlended;
    decltype(&TTF_FontLineSkip) fontLineSkip;
    decltype(&TTF_FontAscent) fontAscent;
    decltype(&TTF_FontHeight) fontHeight;
    decltype(&TTF_GlyphIsProvided) glyphIsProvided;
    decltype(&TTF_SizeUTF8) sizeUTF8;
};

constexpr char fontLibrary[] = "libSDL_ttf-2.0.so.0";

// The member passed in gives the cast its type, so each pointer gets the signature declared for it
// above.
template <typename Function>
void find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) vorel::fatal(std::string("cannot start the font engine: ") + fontLibrary + " has no " + name);
}

// The static is filled by the first call, and later calls return the same table. TTF_Init runs
// once, after all the functions have been found.
const FontEngine& engine() {
    static const FontEngine loaded = [] {
        // Never closed: the library's own state lives until the program ends.
        void* library = dlopen(fontLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) vorel::fatal(std::string("cannot start the font engine: ") + dlerror());
        FontEngine e{};
        find(library, "TTF_Init", e.init);
        find(library, "TTF_OpenFontIndexRW", e.openFontIndexRW);
        find(library, "TTF_CloseFont", e.closeFont);
        find(library, "TTF_RenderUTF8_Blended", e.renderBlended);
        find(library, "TTF_FontLineSkip", e.fontLineSkip);
        find(library, "TTF_FontAscent", e.fontAscent);
        find(library, "TTF_FontHeight", e.fontHeight);
        find(library, "TTF_GlyphIsProvided", e.glyphIsProvided);
        find(library, "TTF_SizeUTF8", e.sizeUTF8);
        if (e.init() != 0) vorel::fatal(std::string("cannot start the font engine: ") + SDL_GetError());
        return e;
    }();
    return loaded;
}

}  // namespace

TTFont::TTFont(const std::string& file, int pointSize) : TTFont(FontFace{file, 0}, pointSize, true) {}

// The constructor is private, so make_unique cannot reach it. An object left without a handle is
// destroyed here, and the caller sees only null.
std::unique_ptr<TTFont> TTFont::tryOpen(const FontFace& face, int pointSize) {
    std::unique_ptr<TTFont> opened(new TTFont(face, pointSize, false));
    if (!opened->font) return nullptr;
    return opened;
}

// The face's index is part of the key only when it is not 0: face 2 of a.ttc at 12 points is
// "a.ttc#2@12", face 0 is "a.ttc@12". Two faces of one file therefore never share a handle.
TTFont::TTFont(const FontFace& face, int pointSize, bool mustOpen)
    : font(nullptr), size(pointSize),
      key(face.file + (face.index ? "#" + std::to_string(face.index) : "") + "@" + std::to_string(pointSize)) {
    // Loaded before the file is tried, so a missing library is reported ahead of a missing font.
    engine();
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // SDL_ttf keeps the file open as long as the font; opened close-on-exec
        // ("e"), it does not leak into every engine started after it.
        const auto refuse = [&](const std::string& why) {
            const std::string line = "cannot open the font \"" + face.file + "\": " + why;
            if (mustOpen) vorel::fatal(line);
            std::cerr << "vorel: " << line << std::endl;
        };
        FILE* stream = std::fopen(face.file.c_str(), "rbe");
        if (!stream) {
            refuse(std::strerror(errno));
            return;
        }
        // SDL_TRUE and the 1 hand the stream over: closing the font closes the file, and so does a
        // failed open, so there is no fclose here.
        TTF_Font* opened = engine().openFontIndexRW(SDL_RWFromFP(stream, SDL_TRUE), 1, pointSize, face.index);
        if (!opened) {
            refuse(SDL_GetError());
            return;
        }
        // Entered with 0 because the increment below counts this object on both paths, new handle
        // or shared one.
        entry = cache.emplace(key, TTFReference{opened, 0}).first;
    }
    ++entry->second.count;
    font = entry->second.font;
}

bool TTFont::readable(const std::string& file) { return access(file.c_str(), R_OK) == 0; }

TTFont::~TTFont() {
    fallbacks.clear();
    // An object that failed to open never counted itself, so it has no count to give back.
    if (!font) return;
    auto entry = cache.find(key);
    if (--entry->second.count == 0) {
        engine().closeFont(entry->second.font);
        cache.erase(entry);
    }
}

TTF_Font* TTFont::fontFor(std::uint32_t codepoint) const {
    // SDL_ttf 2.0 draws the basic plane only; a character beyond it stays with this font.
    if (codepoint > 0xFFFF || engine().glyphIsProvided(font, static_cast<Uint16>(codepoint))) return font;
    // Fallbacks already opened are asked before the system is, which spares a search for each
    // further character of the same script. Null entries are faces that could not be opened.
    for (const auto& [face, fallback] : fallbacks)
        if (fallback && engine().glyphIsProvided(fallback->font, static_cast<Uint16>(codepoint))) return fallback->font;
    const std::optional<FontFace> face = fallbackFaceFor(codepoint);
    if (!face) return font;
    auto known = fallbacks.find(*face);
    // A failed open is stored as null too, so the same face is not tried, nor its error printed,
    // for every character that leads to it.
    if (known == fallbacks.end()) known = fallbacks.emplace(*face, tryOpen(*face, size)).first;
    return known->second ? known->second->font : font;
}

std::vector<TTFont::Run> TTFont::runs(const std::string& text) const {
    std::vector<Run> pieces;
    for (std::optional<Utf8Char> c = nextUtf8(text, 0); c; c = nextUtf8(text, c->begin + c->length)) {
        // ASCII stays with this font without a glyph check. If this font lacks both characters of
        // "漢 字", the space between them makes three runs.
        TTF_Font* drawer = c->codepoint < 0x80 ? font : fontFor(c->codepoint);
        if (pieces.empty() || pieces.back().font != drawer) pieces.push_back({drawer, ""});
        pieces.back().text.append(text, c->begin, c->length);
    }
    return pieces;
}

Surface* TTFont::render(const std::string& text, const Color& colour) {
    // The previous image is freed before the new one is made, so a pointer from an earlier call is
    // dead from here on.
    rendered.reset();
    const std::vector<Run> pieces = runs(text);
    if (pieces.size() <= 1) {
        TTF_Font* drawer = pieces.empty() ? font : pieces.front().font;
        rendered.reset(new Surface(engine().renderBlended(drawer, text.c_str(), colour)));
        return rendered.get();
    }
    // The pieces side by side on one baseline, their pixels copied as they
    // are (alpha included) onto a transparent image.
    int ascent = 0, descent = 0, width = 0;
    // The largest ascent and the largest descent may come from different fonts. With ascent 12,
    // height 15 and ascent 10, height 16, the image is 12 + 6 = 18 high, and the second piece
    // starts 2 pixels down.
    for (const Run& r : pieces) {
        ascent = std::max(ascent, engine().fontAscent(r.font));
        descent = std::max(descent, engine().fontHeight(r.font) - engine().fontAscent(r.font));
    }
    std::vector<std::unique_ptr<Surface>> images;
    for (const Run& r : pieces) {
        images.push_back(std::make_unique<Surface>(engine().renderBlended(r.font, r.text.c_str(), colour)));
        width += images.back()->width();
    }
    const SDL_PixelFormat* f = images.front()->getSurface()->format;
    // The masks are those of the first piece, so the copies below need no change of pixel layout.
    rendered = std::make_unique<Surface>(SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(width, 1), ascent + descent, 32,
                                                              f->Rmask, f->Gmask, f->Bmask, f->Amask));
    SDL_FillRect(rendered->getSurface(), nullptr, 0);
    int x = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* piece = images[i]->getSurface();
        // With blending on, SDL 1.2 would keep the target's alpha, which is 0 everywhere, and the
        // text would stay invisible. With it off, the alpha is copied as well.
        SDL_SetAlpha(piece, 0, SDL_ALPHA_OPAQUE);
        SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(ascent - engine().fontAscent(pieces[i].font)), 0, 0};
        SDL_BlitSurface(piece, nullptr, rendered->getSurface(), &at);
        x += piece->w;
    }
    // Blending is turned on for the finished image, so that its transparent parts let the
    // background through when it is drawn.
    SDL_SetAlpha(rendered->getSurface(), SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    return rendered.get();
}

int TTFont::lineSkip() const { return engine().fontLineSkip(font); }

int TTFont::width(const std::string& text) const {
    int total = 0;
    for (const Run& r : runs(text)) {
        int w = 0;
        engine().sizeUTF8(r.font, r.text.c_str(), &w, nullptr);
        total += w;
    }
    return total;
}

// The two signs run opposite ways: a positive valign puts the image below the point, a positive
// halign puts it to the left. For a point at 100, 100 and an image 30 by 20, valign 1, 0, -1 gives
// a top of 100, 90, 80, and halign -1, 0, 1 gives a left edge of 100, 85, 70.
void Surface::text(const Point& p, const std::string& text, const Color& colour, TTFont& font,
                   signed char valign, signed char halign) {
    const Surface* image = font.render(text, colour);
    const int w = image->width(), h = image->height();
    const int y = valign > 0 ? p.getY() : valign == 0 ? p.getY() - h / 2 : p.getY() - h;
    const int x = halign < 0 ? p.getX() : halign == 0 ? p.getX() - w / 2 : p.getX() - w;
    image->blit(*this, Point(x, y));
}
