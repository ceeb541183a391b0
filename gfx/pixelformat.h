#pragma once
// How a colour is packed into a pixel value: bytes per pixel and, for each
// channel, a mask, a shift and a loss (low bits dropped; 8 = no channel).

#include <SDL.h>

#include "gfx/color.h"

class Pixelformat {
public:
    explicit Pixelformat(Uint8 depth);  // 8, 15, 16, 24 or 32 bits; anything else exits with status 2
    Pixelformat(Uint8 bytesPerPixel, Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask);

    Uint8 bpp() const    { return bytes; }
    Uint32 rMask() const { return red.mask; }
    Uint32 gMask() const { return green.mask; }
    Uint32 bMask() const { return blue.mask; }
    Uint32 aMask() const { return alpha.mask; }

    Uint32 mapToPixel(const Color& c) const;
    Color mapToColor(Uint32 pixel) const;

    struct Channel {
        Uint32 mask;
        int shift;
        int loss;
        friend bool operator==(const Channel& a, const Channel& b) {
            return a.mask == b.mask && a.shift == b.shift && a.loss == b.loss;
        }
    };
    const Channel& redChannel() const   { return red; }
    const Channel& greenChannel() const { return green; }
    const Channel& blueChannel() const  { return blue; }
    const Channel& alphaChannel() const { return alpha; }

private:
    static Channel fromMask(Uint32 mask);

    Uint8 bytes;
    Channel red;
    Channel green;
    Channel blue;
    Channel alpha;
};
