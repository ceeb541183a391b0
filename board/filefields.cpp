/*
 * Decodes fields of the theme file from a stream. Numbers are put together from single bytes, the
 * wider readers built on the narrower ones. Pictures pass a stream check and a size check before a
 * surface is allocated and a decoder fills it. SpritePool copies a sprite's encoded bytes out of
 * the stream first and decodes that copy only when its size and bytes are new.
 */
#include "board/filefields.h"

#include <sstream>
#include <string>

#include "core/check.h"
#include "format/picture.h"
#include "gfx/image.h"

// At the end of the stream this yields 255 and leaves the stream failed, which requireInput
// notices before the next picture.
Uint8 readU8(std::istream& in) { return static_cast<Uint8>(in.get()); }

Uint16 readU16(std::istream& in) {
    // The low byte needs its own statement, since C++ does not fix which operand of | is read
    // first. Bytes 34 12 (hex) give 0x1234.
    const Uint16 low = readU8(in);
    return static_cast<Uint16>(low | readU8(in) << 8);
}

Sint16 readS16(std::istream& in) { return static_cast<Sint16>(readU16(in)); }

Uint32 readU32(std::istream& in) {
    const Uint32 low = readU16(in);
    return low | static_cast<Uint32>(readU16(in)) << 16;
}

namespace {

void requireScreenFits(int w, int h) {
    if (!format::screenFits(w, h))
        vorel::fatal("the graphics data file asks for a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, larger than any screen needs");
}

void requireInput(const std::istream& in) {
    if (!in) vorel::fatal("the graphics data file ends too early");
}

std::unique_ptr<Surface> newFilePicture(std::istream& in, int w, int h) {
    requireInput(in);
    return newPicture(w, h, pictureFormat());
}

// The bytes of the sprite that follows, taken as the decoder takes them: the
// code carries no length, so only its runs tell where it ends.
std::string spriteBytes(std::istream& in, int w, int h) {
    std::string bytes;
    const auto take = [&] {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) return -1;
        bytes += static_cast<char>(c);
        return c;
    };
    // This must match the colour mode, or the copy would end at the wrong byte and misplace
    // everything read after it.
    const int colourBytes = Color::getTrueColor() ? 3 : 1;
    ::format::decodeSprite(static_cast<std::size_t>(w), static_cast<std::size_t>(h), take, [&](std::size_t) {
        for (int i = 0; i < colourBytes; ++i)
            if (take() < 0) return false;
        return true;
    });
    return bytes;
}

}  // namespace

std::unique_ptr<Surface> newPicture(int w, int h, const Pixelformat& f) {
    requireScreenFits(w, h);
    std::unique_ptr<Surface> s(new Surface(w, h, f));
    if (!s->getSurface())
        vorel::fatal("cannot make a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels: " + SDL_GetError());
    return s;
}

std::unique_ptr<Surface> readSprite(std::istream& in, int w, int h) {
    std::unique_ptr<Surface> s = newFilePicture(in, w, h);
    s->loadSprite(in, spriteKey());
    return s;
}

std::unique_ptr<Surface> readImage(std::istream& in, int w, int h) {
    std::unique_ptr<Surface> s = newFilePicture(in, w, h);
    s->loadImage(in);
    return s;
}

const Surface* SpritePool::read(std::istream& in, int w, int h) {
    requireInput(in);
    requireScreenFits(w, h);  // before a size from outside decides how much is read
    // The size prefix keeps equal bytes of different sizes apart. It holds no colon itself, so the
    // first one ends it even when the sprite's bytes contain more.
    std::string key = std::to_string(w) + "x" + std::to_string(h) + ":";
    key += spriteBytes(in, w, h);
    std::unique_ptr<Surface>& picture = decoded[key];
    if (!picture) {
        std::istringstream body(key.substr(key.find(':') + 1));
        picture = readSprite(body, w, h);
    }
    return picture.get();
}
