#pragma once
// Fields of the theme file: little-endian numbers read as raw bytes, and
// pictures, whose sizes come from outside input and are checked before
// anything is allocated.

#include <SDL.h>

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <unordered_map>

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

// The sprites of a hand-made board, where most points store the very same
// picture: each distinct sprite (same size, same bytes) is decoded once and
// its surface shared. The pool owns the surfaces; readers keep observers.
class SpritePool {
public:
    // Reads the sprite of w x h pixels that follows in 'in', with the checks
    // of readSprite, and returns the picture of all sprites of those bytes.
    const Surface* read(std::istream& in, int w, int h);
    std::size_t pictures() const { return decoded.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<Surface>> decoded;  // by size and bytes
};
