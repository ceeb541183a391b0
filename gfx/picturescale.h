#pragma once
// Smooth scaling of a theme picture in true colour (0xRRGGBB, format::kClear
// where transparent): each side is shrunk by averaging the area every new
// pixel covers, and grown by bilinear interpolation between pixel centres.
// Transparent pixels carry no colour into the average.

#include <cstdint>

#include "format/theme.h"

// What becomes of a new pixel that takes from transparent and opaque ones.
enum class Edges {
    Cut,    // transparent when less than half of it is opaque, else opaque
    Blend,  // as transparent as the share that is: see transparency()
};

// The transparency of a pixel of a blended picture, in its top byte: 0
// opaque (every pixel of a theme file), 255 clear (format::kClear).
inline std::uint8_t transparency(format::Pixel p) { return static_cast<std::uint8_t>(p >> 24); }

// 'picture' at w x h pixels (each at least 1); the same picture at its own size.
format::Picture scalePicture(const format::Picture& picture, int w, int h, Edges edges = Edges::Cut);
