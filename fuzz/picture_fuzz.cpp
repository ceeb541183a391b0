// Fuzzes the two picture decoders of the theme file, the run-length coded
// sprite and the plain image, outside the loader, so that every byte of an
// input reaches them. An input is
//
//   mode width height body...
//
// mode bit 0: palette (0) or true colour (1); bit 1: sprite (0) or plain
// image (1). Width and height are taken modulo 48, so that empty pictures,
// single rows and columns come up often.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/check.h"
#include "gfx/image.h"
#include "gfx/surface.h"

namespace {

// A grey ramp, so that palette indices give distinct colours.
SDL_Color* rampPalette() {
    auto* table = new SDL_Color[256];
    for (int i = 0; i < 256; ++i) table[i] = SDL_Color{Uint8(i), Uint8(255 - i), Uint8(i / 2), 0};
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vorel::setStopHandler(vorel::throwingStopHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return -1;
    const bool trueColour = data[0] & 1, sprite = !(data[0] & 2);
    const int w = data[1] % 48, h = data[2] % 48;
    if (trueColour) Color::setTrueColor();
    else Color::setPalette(rampPalette());
    std::istringstream body(std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
    try {
        Surface picture(w, h, pictureFormat());
        if (sprite) picture.loadSprite(body, spriteKey());
        else picture.loadImage(body);
        // Drawn onto a screen-like surface, which reads every pixel through
        // the colour key.
        Surface screen(64, 64, Pixelformat(32));
        picture.blit(screen, Point(3, 5));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.getpixel(Point(x, y));
    } catch (const vorel::StopError&) {
    }
    return 0;
}
