#pragma once
// What the pictures of the theme file are made into, in the current colour
// mode: the surface layout, the transparent colour of sprites, and the colour
// of a pixel value of the theme format.

#include "format/theme.h"
#include "gfx/color.h"
#include "gfx/pixelformat.h"

// The layout of every theme picture: 8 bits in palette mode; in true-colour
// mode 32 bits with no alpha channel, because SDL's colour key ignores the
// alpha byte of a surface that has one, so a key there would also hide the
// opaque pixels of the same colour.
Pixelformat pictureFormat();

// Palette index 255 in palette mode (the palette never holds it). In
// true-colour mode a colour with alpha 255: every theme colour has alpha 0,
// and on the alpha-less picture format the key's alpha goes into the unused
// top byte (Surface::loadSprite), where no opaque pixel has a bit set.
Color spriteKey();

// The colour of a theme file's colour record: a palette index in palette
// mode, 0xRRGGBB in true-colour mode.
Color themeColour(format::Pixel p);
