#include "gfx/image.h"

#include <cstring>

#include "core/check.h"
#include "gfx/picturescale.h"
#include "gfx/surface.h"

Pixelformat pictureFormat() {
    if (Color::getTrueColor()) return Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    return Pixelformat(8);
}

Color themeColour(format::Pixel p) {
    if (Color::getTrueColor()) return Color(static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 0);
    return Color(static_cast<Uint8>(p));
}

Color spriteKey() {
    if (Color::getTrueColor()) return Color(0, 0, 0, 255);
    return Color(255);
}

namespace {

// A 32-bit format without alpha channel leaves the top byte unused: the key's
// alpha goes there, so that a key with alpha never equals a colour without.
Uint32 keyPixel(const Pixelformat& f, const Color& key) {
    Uint32 v = f.mapToPixel(key);
    if (f.bpp() == 4 && f.aMask() == 0) v |= static_cast<Uint32>(key.alpha()) << 24;
    return v;
}

void useSharedPalette(SDL_Surface* s) {
    if (!Color::getTrueColor()) SDL_SetColors(s, Color::getPalette(), 0, 256);
}

}  // namespace

namespace {

// True when a pixel value of the model is already the surface's own value:
// palette indices on 8 bits, 0xRRGGBB on the 32-bit picture format. Then
// the pixels are copied as they are, which is what putpixel would store.
bool storesModelValues(const Pixelformat& f) {
    if (f.bpp() == 1) return !Color::getTrueColor();
    return f.bpp() == 4 && Color::getTrueColor() && f.rMask() == 0xFF0000 && f.gMask() == 0x00FF00 &&
           f.bMask() == 0x0000FF && f.aMask() == 0;
}

}  // namespace

// Every pixel of 'picture' but the transparent ones.
void Surface::storePicture(const format::Picture& picture) {
    const std::size_t w = picture.width;
    if (!storesModelValues(*format) || _mustlock()) {
        for (std::size_t at = 0; at < picture.pixels.size(); ++at)
            if (picture.pixels[at] != format::kClear)
                putpixel(Point(static_cast<int>(at % w), static_cast<int>(at / w)), themeColour(picture.pixels[at]));
        return;
    }
    const format::Pixel* from = picture.pixels.data();
    for (std::size_t y = 0; y < picture.height; ++y, from += w) {
        Uint8* row = static_cast<Uint8*>(sdlSurface->pixels) + y * sdlSurface->pitch;
        for (std::size_t x = 0; x < w; ++x) {
            if (from[x] == format::kClear) continue;
            if (format->bpp() == 1) row[x] = static_cast<Uint8>(from[x]);
            else std::memcpy(row + 4 * x, &from[x], 4);
        }
    }
}

void Surface::loadSprite(const format::Picture& picture, Color key) {
    requirePixels();
    useSharedPalette(sdlSurface);
    const Uint32 keyValue = keyPixel(*format, key);
    SDL_FillRect(sdlSurface, nullptr, keyValue);  // raw: mapToPixel cannot express the key
    storePicture(picture);
    SDL_SetColorKey(sdlSurface, SDL_SRCCOLORKEY, keyValue);
}

void Surface::loadImage(const format::Picture& picture) {
    if (!sdlSurface) return;
    useSharedPalette(sdlSurface);
    storePicture(picture);
}

void Surface::loadBlended(const format::Picture& picture) {
    requirePixels();
    VOREL_CHECK(format->bpp() == 4 && format->rMask() == 0xFF0000 && format->gMask() == 0xFF00 &&
                format->bMask() == 0xFF && format->aMask() == 0xFF000000u && !_mustlock());
    // The alpha is the transparency's complement: the top byte inverted
    // (a clear pixel's colour bytes are never shown).
    const format::Pixel* from = picture.pixels.data();
    for (std::size_t y = 0; y < picture.height; ++y, from += picture.width) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(sdlSurface->pixels) + y * sdlSurface->pitch);
        for (std::size_t x = 0; x < picture.width; ++x) row[x] = from[x] ^ 0xFF000000u;
    }
    setAlpha(SDL_ALPHA_OPAQUE);  // blend by each pixel's own alpha
}
