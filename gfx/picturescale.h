#pragma once
// Smooth scaling of a theme picture in true colour (0xRRGGBB, format::kClear
// where transparent): each side is shrunk by averaging the area every new
// pixel covers, and grown by bilinear interpolation between pixel centres.
// Transparent pixels carry no colour into the average; a new pixel is
// transparent when less than half of what it takes from is opaque.

#include "format/theme.h"

// 'picture' at w x h pixels (each at least 1); the same picture at its own size.
format::Picture scalePicture(const format::Picture& picture, int w, int h);
