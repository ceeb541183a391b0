#include "board/filefields.h"

#include <string>

#include "core/check.h"
#include "format/picture.h"
#include "gfx/image.h"

Uint8 readU8(std::istream& in) { return static_cast<Uint8>(in.get()); }

Uint16 readU16(std::istream& in) {
    const Uint16 low = readU8(in);
    return static_cast<Uint16>(low | readU8(in) << 8);
}

Sint16 readS16(std::istream& in) { return static_cast<Sint16>(readU16(in)); }

Uint32 readU32(std::istream& in) {
    const Uint32 low = readU16(in);
    return low | static_cast<Uint32>(readU16(in)) << 16;
}

std::unique_ptr<Surface> newPicture(int w, int h, const Pixelformat& f) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (!format::screenFits(w, h))
        vorel::fatal("the graphics data file asks for a picture of " + size +
                     " pixels, larger than any screen needs");
    std::unique_ptr<Surface> s(new Surface(w, h, f));
    if (!s->getSurface())
        vorel::fatal("cannot make a picture of " + size + " pixels: " + SDL_GetError());
    return s;
}

namespace {

std::unique_ptr<Surface> newFilePicture(std::istream& in, int w, int h) {
    if (!in) vorel::fatal("the graphics data file ends too early");
    return newPicture(w, h, pictureFormat());
}

}  // namespace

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
