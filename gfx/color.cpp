/*
 * Holds the process-wide colour mode and palette. A palette colour copies its components when
 * made, so a later palette reaches it only through another lookupPalette.
 */
#include "gfx/color.h"

#include "core/check.h"

SDL_Color* Color::palette = nullptr;
int Color::trueColor = 0;

Color::Color(Uint8 paletteIndex) : index_(paletteIndex) { lookupPalette(); }

Color::operator SDL_Color() const {
    SDL_Color c;
    c.r = red_;
    c.g = green_;
    c.b = blue_;
    c.unused = 0;
    return c;
}

void Color::lookupPalette() {
    VOREL_CHECK(!trueColor);
    VOREL_CHECK(palette != nullptr);
    red_ = palette[index_].r;
    green_ = palette[index_].g;
    blue_ = palette[index_].b;
    alpha_ = 0;
}

void Color::setPalette(SDL_Color* table) {
    // Setting the current table again must not free it. The table has to come from new[].
    if (table != palette) delete[] palette;
    palette = table;
    trueColor = 0;
}

void Color::setTrueColor() {
    delete[] palette;
    palette = nullptr;
    trueColor = 1;
}
