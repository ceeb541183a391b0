/*
 * Turns theme pictures into surfaces. newSprite and newImage both allocate through newPicture,
 * which checks the size first and stops the program if SDL gives no surface. SpritePool sits on
 * top of newSprite and hands out one shared surface for equal pictures.
 */
#include "board/themepictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "core/check.h"
#include "format/picture.h"
#include "gfx/image.h"
#include "gfx/picturescale.h"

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
    // A fully clear pixel can be expressed by the colour key, so only partly transparent ones call
    // for a surface with an alpha channel. Outside true colour the key is used regardless.
    const auto partly = [](format::Pixel p) { return p != format::kClear && transparency(p) != 0; };
    if (Color::getTrueColor() && std::any_of(picture.pixels.begin(), picture.pixels.end(), partly)) {
        std::unique_ptr<Surface> s = newPicture(picture.width, picture.height, Pixelformat(4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
        s->loadBlended(picture);
        return s;
    }
    std::unique_ptr<Surface> s = newPicture(picture.width, picture.height, pictureFormat());
    s->loadSprite(picture, spriteKey());
    return s;
}

std::unique_ptr<Surface> newImage(const format::Picture& picture) {
    std::unique_ptr<Surface> s = newPicture(picture.width, picture.height, pictureFormat());
    s->loadImage(picture);
    return s;
}

// The hash only narrows the search; the full comparison decides. The pointer stays valid as long
// as the pool, which never removes an entry.
const Surface* SpritePool::get(const format::Picture& picture) {
    const std::string_view pixels(reinterpret_cast<const char*>(picture.pixels.data()),
                                  picture.pixels.size() * sizeof(format::Pixel));
    const std::size_t hash = std::hash<std::string_view>()(pixels) ^ (std::size_t(picture.width) << 16 | picture.height);
    const auto [first, last] = made.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (it->second.picture == picture) return it->second.surface.get();
    return made.emplace(hash, Made{picture, newSprite(picture)})->second.surface.get();
}
