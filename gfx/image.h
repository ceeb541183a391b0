#pragma once
// What the pictures of the theme file are decoded into, in the current
// colour mode: the surface layout and the transparent colour of sprites.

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
