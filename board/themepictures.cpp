#include "board/themepictures.h"

#include <cstring>
#include <string>

#include "core/check.h"
#include "format/picture.h"
#include "gfx/image.h"

std::unique_ptr<Surface> newPicture(int w, int h, const Pixelformat& f) {
    // The reader refuses larger pictures; this guards the surfaces made here.
    VOREL_CHECK(format::screenFits(w, h));
    std::unique_ptr<Surface> s(new Surface(w, h, f));
    if (!s->getSurface())
        vorel::fatal("cannot make a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels: " + SDL_GetError());
    return s;
}

std::unique_ptr<Surface> newSprite(const format::Picture& picture) {
    std::unique_ptr<Surface> s = newPicture(picture.width, picture.height, pictureFormat());
    s->loadSprite(picture, spriteKey());
    return s;
}

std::unique_ptr<Surface> newImage(const format::Picture& picture) {
    std::unique_ptr<Surface> s = newPicture(picture.width, picture.height, pictureFormat());
    s->loadImage(picture);
    return s;
}

const Surface* SpritePool::get(const format::Picture& picture) {
    std::string key(4 + picture.pixels.size() * sizeof(format::Pixel), '\0');
    const std::uint16_t size[2] = {picture.width, picture.height};
    std::memcpy(key.data(), size, 4);
    std::memcpy(key.data() + 4, picture.pixels.data(), picture.pixels.size() * sizeof(format::Pixel));
    std::unique_ptr<Surface>& surface = made[key];
    if (!surface) surface = newSprite(picture);
    return surface.get();
}
