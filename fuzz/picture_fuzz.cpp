// Fuzzes the pictures of the theme file, the run-length coded sprite (the
// theme format's decoder) and the plain image, made into surfaces outside
// the loader, so that every byte of an input reaches them. An input is
//
//   mode width height body...
//
// mode bit 0: palette (0) or true colour (1); bit 1: sprite (0) or plain
// image (1). Width and height are taken modulo 48, so that empty pictures,
// single rows and columns come up often.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/check.h"
#include "format/picture.h"
#include "format/theme.h"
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
    // The body's colour records as the reader takes them: 3 bytes or 1
    // index byte, never the transparent index 255.
    std::size_t at = 3;
    const auto nextByte = [&] { return at < size ? int(data[at++]) : -1; };
    const auto colour = [&](format::Pixel& p) {
        if (size - at < (trueColour ? 3u : 1u)) return false;
        p = trueColour ? format::Pixel(data[at]) << 16 | format::Pixel(data[at + 1]) << 8 | data[at + 2] : data[at] % 255u;
        at += trueColour ? 3 : 1;
        return true;
    };
    format::Picture body(std::uint16_t(w), std::uint16_t(h), sprite ? format::kClear : 0);
    if (sprite)
        format::decodeSprite(std::size_t(w), std::size_t(h), nextByte, [&](std::size_t i) {
            format::Pixel p = 0;
            if (!colour(p)) return false;
            if (i < body.pixels.size()) body.pixels[i] = p;
            return true;
        });
    else
        for (format::Pixel& p : body.pixels)
            if (!colour(p)) break;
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
    } catch (const vorel::StopError& e) {
        if (e.kind == vorel::StopKind::Check) std::abort();  // a finding
    }
    return 0;
}
