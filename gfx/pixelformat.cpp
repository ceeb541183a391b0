/*
 * Converts between colours and packed pixel values by reducing each channel mask to a shift and a
 * loss once, at construction. mapToPixel() and mapToColor() then only mask and shift, while
 * one-byte formats carry the palette index straight through. The depth constructor picks its masks
 * and goes through the mask constructor too.
 */
#include "gfx/pixelformat.h"

#include <string>

#include "core/check.h"

Pixelformat::Pixelformat(Uint8 depth) {
    switch (depth) {
    case 8:  *this = Pixelformat(1, 0, 0, 0, 0); break;
    case 15: *this = Pixelformat(2, 0x7C00, 0x03E0, 0x001F, 0); break;
    case 16: *this = Pixelformat(2, 0xF800, 0x07E0, 0x001F, 0); break;
    case 24: *this = Pixelformat(3, 0xFF0000, 0x00FF00, 0x0000FF, 0); break;
    case 32: *this = Pixelformat(4, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000); break;
    default: vorel::videoFailed("no pixel format has " + std::to_string(depth) + " bits a pixel");
    }
}

Pixelformat::Pixelformat(Uint8 bytesPerPixel, Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask)
    : bytes(bytesPerPixel) {
    if (bytes == 1) rMask = gMask = bMask = aMask = 0;  // palette surfaces have no channels
    red = fromMask(rMask);
    green = fromMask(gMask);
    blue = fromMask(bMask);
    alpha = fromMask(aMask);
}

// Counts the zero bits below the mask, then its run of ones: 0x07E0 gives shift 5 and 6 bits, so
// loss 2. A zero mask must leave first, since the search would never meet a set bit.
Pixelformat::Channel Pixelformat::fromMask(Uint32 mask) {
    if (mask == 0) return Channel{0, 0, 8};
    int shift = 0;
    while (!(mask & (1u << shift))) ++shift;
    int bits = 0;
    while (shift + bits < 32 && (mask & (1u << (shift + bits)))) ++bits;
    return Channel{mask, shift, 8 - bits};
}

static Uint32 pack(Uint8 value, const Pixelformat::Channel& c) {
    if (c.loss >= 8) return 0;
    return (static_cast<Uint32>(value) >> c.loss) << c.shift;
}

// Dropped low bits come back as zero: in a 6-bit channel 255 packs to 63 and returns as 252.
static Uint8 unpack(Uint32 pixel, const Pixelformat::Channel& c) {
    if (c.loss >= 8) return 0;
    return static_cast<Uint8>(((pixel & c.mask) >> c.shift) << c.loss);
}

Uint32 Pixelformat::mapToPixel(const Color& c) const {
    if (bytes == 1) return c.index();
    return pack(c.red(), red) | pack(c.green(), green) | pack(c.blue(), blue) | pack(c.alpha(), alpha);
}

Color Pixelformat::mapToColor(Uint32 pixel) const {
    if (bytes == 1) return Color(static_cast<Uint8>(pixel));
    return Color(unpack(pixel, red), unpack(pixel, green), unpack(pixel, blue), unpack(pixel, alpha));
}
