/*
 * Supplies the drawing that panels share: dim darkens what is already on the screen, box lays a
 * filled ground over it, and frame draws the border, which box also uses. dim works on the pixels
 * in place, so each further call darkens them again.
 */
#include "app/panel.h"

void PanelStyle::dim(Surface& screen) {
    SDL_Surface* s = screen.getSurface();
    // Other pixel sizes are left undimmed, as the loop below reads whole 32-bit words.
    if (s->format->BytesPerPixel != 4) return;
    const bool locked = screen._lock();
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, since a row may be padded beyond its pixels.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Every byte halved: the same in any 32-bit layout.
        for (int x = 0; x < s->w; ++x) row[x] = (row[x] >> 1) & 0x7f7f7f7fu;
    }
    if (locked) screen._unlock();
}

void PanelStyle::box(Surface& screen, const Rect& r) const {
    screen.clearClipRect();
    screen.bar(r, face);
    frame(screen, r, 2);
}

void PanelStyle::frame(Surface& screen, const Rect& r, int thickness) const {
    const Point ul = r.getUpperLeft(), lr = r.getLowerRight();
    for (int i = 0; i < thickness; ++i) {
        // The lower right corner lies just outside r, hence the 1 taken off; each pass moves one
        // pixel further in.
        const int l = ul.getX() + i, t = ul.getY() + i, rt = lr.getX() - 1 - i, b = lr.getY() - 1 - i;
        screen.line(Point(l, t), Point(rt, t), text);
        screen.line(Point(l, b), Point(rt, b), text);
        screen.line(Point(l, t), Point(l, b), text);
        screen.line(Point(rt, t), Point(rt, b), text);
    }
}

