#pragma once
// A TrueType font at one point size. Font handles are shared through a
// class-wide cache keyed by file name and size, which counts their users.
// A character the font has no glyph for is drawn from a system font that
// has one (fontconfig's choice), so that text in any script shows its own
// characters; text the font carries whole is drawn by it alone.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/fontfallback.h"
#include "gfx/surface.h"

struct TTFReference {
    TTF_Font* font;
    int count;  // TTFont objects using the handle
};

class TTFont {
public:
    // Stops with a message naming the file when it cannot be opened: every
    // label would otherwise be drawn with a missing font.
    TTFont(const std::string& file, int size);
    // Null when the face cannot be opened (the reason on standard error).
    static std::unique_ptr<TTFont> tryOpen(const FontFace& face, int size);
    // Whether the font file can be read (errno tells why not): a text that
    // can do without it is then left out rather than the program stopped.
    static bool readable(const std::string& file);
    TTFont(const TTFont&) = delete;
    TTFont& operator=(const TTFont&) = delete;
    ~TTFont();

    // The new image of UTF-8 text; it stays owned by the font and lives
    // until the next render or the font's end.
    Surface* render(const std::string& text, const Color& colour);
    int lineSkip() const;                     // pixels from one line to the next
    int width(const std::string& text) const;  // of UTF-8 text, in pixels

    TTF_Font* getFont() const { return font; }
    const std::string& getKey() const { return key; }
    static const std::map<std::string, TTFReference>& getCache() { return cache; }

private:
    TTFont(const FontFace& face, int size, bool mustOpen);
    // Pieces of the text, each with the font that draws it.
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    std::vector<Run> runs(const std::string& text) const;
    // The font of a character this one lacks: a fallback that has it, else this one.
    TTF_Font* fontFor(std::uint32_t codepoint) const;

    TTF_Font* font;
    int size;
    std::string key;  // file name, '@', point size
    std::unique_ptr<Surface> rendered;
    mutable std::map<FontFace, std::unique_ptr<TTFont>> fallbacks;  // null: cannot be opened

    static std::map<std::string, TTFReference> cache;
};
