#pragma once
// One palette of at most 255 colours for all the pictures and colours of a
// palette theme.

#include <cstdint>
#include <vector>

#include "model.h"

namespace theme {

// A picture whose pixels are 0xRRGGBB or kClear.
struct RgbPicture {
    int width = 0;
    int height = 0;
    const std::vector<Pixel>* pixels = nullptr;
};

struct Quantized {
    std::vector<Rgb> palette;                         // at most 255 entries
    std::vector<std::vector<Pixel>> pictures;         // per picture: indices, kClear where transparent
    std::vector<Pixel> colours;                       // per colour: its index
};

// When all pixels and colours together have at most 255 distinct colours they
// are kept exactly. Otherwise libimagequant builds the palette from a
// histogram of all pictures, with every colour record as a fixed colour, and
// remaps each picture with the given dithering level (0 to 1).
Quantized quantize(const std::vector<RgbPicture>& pictures, const std::vector<Pixel>& colours, float dither);

// The palette entry closest to rgb (the first of equals).
Pixel nearestIndex(const std::vector<Rgb>& palette, Pixel rgb);

}  // namespace theme
