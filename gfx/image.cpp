#include "gfx/image.h"

#include "format/picture.h"
#include "gfx/surface.h"

Pixelformat pictureFormat() {
    if (Color::getTrueColor()) return Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    return Pixelformat(8);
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

// Raw reads of a stream that has ended give EOF; the decoders stop there
// instead of writing EOF as a colour, so nothing depends on a read working.
bool readByte(std::istream& in, int& value) {
    value = in.get();
    return value != std::char_traits<char>::eof();
}

void useSharedPalette(SDL_Surface* s) {
    if (!Color::getTrueColor()) SDL_SetColors(s, Color::getPalette(), 0, 256);
}

}  // namespace

void Surface::loadSprite(std::istream& in, Color key) {
    requirePixels();
    useSharedPalette(sdlSurface);
    const Uint32 keyValue = keyPixel(*format, key);
    SDL_FillRect(sdlSurface, nullptr, keyValue);  // raw: mapToPixel cannot express the key

    const std::size_t w = static_cast<std::size_t>(width()), n = w * static_cast<std::size_t>(height());
    ::format::decodeSprite(
        w, static_cast<std::size_t>(height()),
        [&] {
            int byte = 0;
            return readByte(in, byte) ? byte : -1;
        },
        [&](std::size_t at) {
            const Color c(in);
            if (!in) return false;
            if (at < n) putpixel(Point(static_cast<int>(at % w), static_cast<int>(at / w)), c);
            return true;
        });
    SDL_SetColorKey(sdlSurface, SDL_SRCCOLORKEY, keyValue);
}

void Surface::loadImage(std::istream& in) {
    if (sdlSurface) useSharedPalette(sdlSurface);
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            const Color c(in);
            if (!in) return;
            putpixel(Point(x, y), c);
        }
}
