#pragma once
// Fields of the theme file: little-endian numbers read as raw bytes, and
// pictures, whose sizes come from outside input and are checked before
// anything is allocated.

#include <SDL.h>

#include <istream>
#include <memory>

#include "gfx/pixelformat.h"
#include "gfx/surface.h"

Uint8 readU8(std::istream& in);
Uint16 readU16(std::istream& in);
Sint16 readS16(std::istream& in);
Uint32 readU32(std::istream& in);

// A new surface of w x h pixels. Stops with a clear message when the size is
// beyond format::screenFits or SDL cannot create the surface.
std::unique_ptr<Surface> newPicture(int w, int h, const Pixelformat& f);

// A picture of w x h pixels whose sizes were just read from 'in', decoded
// from it into the picture format of the colour mode. Sizes read from a file
// that has already ended are not sizes: that stops with a clear message too.
std::unique_ptr<Surface> readSprite(std::istream& in, int w, int h);
std::unique_ptr<Surface> readImage(std::istream& in, int w, int h);
