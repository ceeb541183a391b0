/*
 * Owns an SDL surface and draws on it in software. Construction ends in adopt(), which keeps the
 * pointer and derives the pixel format and the last pixel's position from it. Blits are trimmed to
 * the destination's clip rectangle, then go either to a row-by-row memory copy or to SDL. Shapes
 * come down to _putpixel(), which does the final clipping and writes the bytes; the callers above
 * it hold the surface lock where one is needed.
 */
#include "gfx/surface.h"

#include <algorithm>
#include <string>
#include <cstring>

#include "core/check.h"

Surface::Surface() : sdlSurface(nullptr), lowerRight(0, 0) {}

Surface::Surface(int w, int h, const Pixelformat& f) : Surface() {
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, f.bpp() * 8, f.rMask(), f.gMask(), f.bMask(), f.aMask());
    if (s) {
        if (s->format->Amask) SDL_SetAlpha(s, 0, SDL_ALPHA_OPAQUE);
        adopt(s);
    }
    lowerRight = Point(w - 1, h - 1);
}

Surface::Surface(const Surface& o) : Surface() {
    const SDL_Surface* src = o.sdlSurface;
    if (!src) vorel::videoFailed("cannot copy a picture that has no pixels");
    SDL_Surface* s = SDL_CreateRGBSurface(src->flags, src->w, src->h, src->format->BitsPerPixel,
                                          src->format->Rmask, src->format->Gmask, src->format->Bmask,
                                          src->format->Amask);
    if (!s)
        vorel::videoFailed("cannot copy a picture of " + std::to_string(src->w) + " x " + std::to_string(src->h) +
                           ": " + SDL_GetError());
    SDL_UpperBlit(o.sdlSurface, nullptr, s, nullptr);
    adopt(s);
}

Surface::Surface(SDL_Surface* s) : Surface() {
    if (!s) vorel::videoFailed(std::string("SDL gave no picture: ") + SDL_GetError());
    adopt(s);
}

// Takes ownership of s, which must not be null. lowerRight becomes the last pixel inside, (9, 3)
// for a 10 x 4 surface, unlike the corner of a Rect, which lies outside.
void Surface::adopt(SDL_Surface* s) {
    sdlSurface = s;
    const SDL_PixelFormat* f = s->format;
    format = std::make_unique<Pixelformat>(f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    lowerRight = Point(s->w - 1, s->h - 1);
}

Surface::~Surface() {
    // Null for an empty surface, and for the screen, whose own destructor clears the pointer
    // before this one runs.
    if (sdlSurface) SDL_FreeSurface(sdlSurface);
}

int Surface::width() const { return sdlSurface ? sdlSurface->w : 0; }
int Surface::height() const { return sdlSurface ? sdlSurface->h : 0; }

void Surface::blit(Surface& dst, const Point& pos) const { blit(dst, Rect(0, 0, width(), height()), pos); }

void Surface::blit(Surface& dst, const Rect& src, const Point& pos) const {
    if (!sdlSurface || !dst.sdlSurface) return;
    const SDL_Rect& clip = dst.sdlSurface->clip_rect;
    const int L = clip.x, T = clip.y, R = clip.x + clip.w, B = clip.y + clip.h;
    const int w = src.width(), h = src.height();
    // A first rejection that still lets through rectangles merely touching the clip edge; those
    // end at the size test after trimming.
    if (pos.getX() > R || pos.getX() + w < L || pos.getY() > B || pos.getY() + h < T) return;

    // Trim in int and only then narrow to SDL's 16-bit fields.
    int sx = src.getUpperLeft().getX(), sy = src.getUpperLeft().getY();
    int dx = pos.getX(), dy = pos.getY(), cw = w, ch = h;
    // Cutting the left or top moves the source start by the same amount, so the visible pixels
    // stay in place: dx -5 with L 0 and a width of 20 becomes dx 0, sx + 5 and width 15.
    if (dx < L) { int d = L - dx; sx += d; cw -= d; dx = L; }
    if (dy < T) { int d = T - dy; sy += d; ch -= d; dy = T; }
    // Uses dx and cw as the left cut left them. With R 100, dx 90 and a width of 20, the excess of
    // 10 is taken off.
    if (dx + cw > R) cw -= dx + cw - R;
    if (dy + ch > B) ch -= dy + ch - B;
    if (cw <= 0 || ch <= 0) return;

    if (plainCopyTo(dst)) {
        copyRows(dst, sx, sy, dx, dy, cw, ch);
        return;
    }
    SDL_Rect s = Rect(sx, sy, cw, ch).toSDL();
    SDL_Rect d = Rect(dx, dy, cw, ch).toSDL();
    SDL_UpperBlit(sdlSurface, &s, dst.sdlSurface, &d);
}

// Same pixel layout and nothing to key, blend or map through a palette: the
// blit is a plain copy. SDL's own copy loop is up to twenty times slower than
// memcpy for some widths and alignments, which is what copying the view's
// dirty rectangle to the screen meets.
bool Surface::plainCopyTo(const Surface& dst) const {
    const SDL_Surface* s = sdlSurface;
    const SDL_Surface* d = dst.sdlSurface;
    const SDL_PixelFormat* sf = s->format;
    const SDL_PixelFormat* df = d->format;
    // The surfaces must differ because memcpy does not allow overlapping ranges, and neither may
    // need a lock because copyRows() takes none. A colour key, alpha or RLE on the source also
    // sends the blit to SDL.
    return s != d && sf->BytesPerPixel > 1 && sf->BytesPerPixel == df->BytesPerPixel && sf->Rmask == df->Rmask &&
           sf->Gmask == df->Gmask && sf->Bmask == df->Bmask && sf->Amask == df->Amask &&
           !(s->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) && !_mustlock() && !dst._mustlock();
}

// Copies a rectangle already clipped to the destination, clipping it to this
// surface's bounds as SDL_UpperBlit would.
void Surface::copyRows(Surface& dst, int sx, int sy, int dx, int dy, int w, int h) const {
    // The destination start must move before sx is reset: sx -3, dx 20 and w 10 become 0, 23 and
    // 7. The right edge dx + w stays where it was, so the clipping done by blit() still holds.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (sx + w > sdlSurface->w) w = sdlSurface->w - sx;
    if (sy + h > sdlSurface->h) h = sdlSurface->h - sy;
    if (w <= 0 || h <= 0) return;
    const int bpp = sdlSurface->format->BytesPerPixel;
    // Rows are addressed by pitch, the byte length of a stored row, which can exceed width times
    // bytes per pixel; source and destination may differ in it.
    const char* from = static_cast<const char*>(sdlSurface->pixels) + sy * sdlSurface->pitch + sx * bpp;
    char* to = static_cast<char*>(dst.sdlSurface->pixels) + dy * dst.sdlSurface->pitch + dx * bpp;
    for (int row = 0; row < h; ++row)
        std::memcpy(to + row * dst.sdlSurface->pitch, from + row * sdlSurface->pitch, static_cast<size_t>(w) * bpp);
}

// The sizes are raised to 0 before narrowing because a width of -1 would turn into 65535 in SDL's
// unsigned field and open the clip instead of closing it.
void Surface::setClipRect(const Rect& r) {
    if (!sdlSurface) return;
    // A rectangle with a negative size clips everything away.
    SDL_Rect c = Rect(r.getUpperLeft().getX(), r.getUpperLeft().getY(),
                      r.width() < 0 ? 0 : r.width(), r.height() < 0 ? 0 : r.height()).toSDL();
    SDL_SetClipRect(sdlSurface, &c);
}

void Surface::clearClipRect() {
    if (sdlSurface) SDL_SetClipRect(sdlSurface, nullptr);
}

// Sets SDL_SRCALPHA, after which plainCopyTo() refuses this surface as a source and its blits go
// through SDL.
void Surface::setAlpha(Uint8 a) {
    if (sdlSurface) SDL_SetAlpha(sdlSurface, SDL_SRCALPHA, a);
}

// Reads the surface without a null test, so callers establish first that there are pixels.
bool Surface::_mustlock() const {
    return sdlSurface->offset != 0 || (sdlSurface->flags & (SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_RLEACCEL));
}

bool Surface::_lock() { return SDL_LockSurface(sdlSurface) == 0; }

void Surface::_unlock() { SDL_UnlockSurface(sdlSurface); }

void Surface::requirePixels() const { VOREL_CHECK(sdlSurface != NULL); }

// ---- Drawing primitives ---------------------------------------------------

void Surface::putpixel(const Point& p, const Color& c) {
    requirePixels();
    if (_mustlock()) {
        if (!_lock()) return;
        _putpixel(p, c);
        _unlock();
    } else {
        _putpixel(p, c);
    }
}

// Expects any needed lock to be held already. The clip test also keeps the write inside the
// buffer, since SDL confines the clip rectangle to the surface.
void Surface::_putpixel(const Point& p, const Color& c) {
    if (!sdlSurface) return;
    const SDL_Rect& clip = sdlSurface->clip_rect;
    const int x = p.getX(), y = p.getY();
    if (x < clip.x || x >= clip.x + clip.w || y < clip.y || y >= clip.y + clip.h) return;

    const Uint32 v = format->mapToPixel(c);
    Uint8* at = static_cast<Uint8*>(sdlSurface->pixels) + y * sdlSurface->pitch + x * format->bpp();
    switch (format->bpp()) {
    case 1: *at = static_cast<Uint8>(v); break;
    case 2: { Uint16 v16 = static_cast<Uint16>(v); std::memcpy(at, &v16, 2); break; }
    // Three bytes have no integer type of their own, so they are stored lowest byte first, the
    // order _getpixel() reads them in.
    case 3: at[0] = v & 0xFF; at[1] = (v >> 8) & 0xFF; at[2] = (v >> 16) & 0xFF; break;
    case 4: std::memcpy(at, &v, 4); break;
    default: break;
    }
}

Color Surface::getpixel(const Point& p) const { return _getpixel(p); }

// Applies no clipping: p must lie inside the surface, because its address is computed directly.
Color Surface::_getpixel(const Point& p) const {
    requirePixels();
    const Uint8* at = static_cast<const Uint8*>(sdlSurface->pixels) + p.getY() * sdlSurface->pitch +
                      p.getX() * format->bpp();
    Uint32 v = 0;
    switch (format->bpp()) {
    case 1: v = *at; break;
    case 2: { Uint16 v16; std::memcpy(&v16, at, 2); v = v16; break; }
    case 3: v = at[0] | (at[1] << 8) | (at[2] << 16); break;
    case 4: std::memcpy(&v, at, 4); break;
    default: break;
    }
    return format->mapToColor(v);
}

// lowerRight is the last pixel and bar() includes both corners, so this reaches the whole surface
// within the clip rectangle.
void Surface::fill(const Color& c) { bar(Rect(Point(0, 0), lowerRight), c); }

void Surface::bar(const Rect& r, const Color& c) {
    requirePixels();
    const bool lock = _mustlock();
    if (lock && !_lock()) return;
    // Only the part inside the clip rectangle is walked: theme sizes reach
    // 65535, and a button that large must not take billions of steps.
    const SDL_Rect& clip = sdlSurface->clip_rect;
    const Point ul = r.getUpperLeft(), lr = r.getLowerRight();
    // The - 1 turns the clip's outer edge into the last column inside, 99 for a clip of 0 to 100.
    // Without overlap x0 exceeds x1 and the loops do not run.
    const int x0 = std::max(ul.getX(), int(clip.x)), x1 = std::min(lr.getX(), clip.x + clip.w - 1);
    const int y0 = std::max(ul.getY(), int(clip.y)), y1 = std::min(lr.getY(), clip.y + clip.h - 1);
    // putpixel() may lock again inside the lock held here; SDL counts nested locks, so each needs
    // its own unlock.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) putpixel(Point(x, y), c);
    if (lock) _unlock();
}

void Surface::line(const Point& a, const Point& b, const Color& c) {
    requirePixels();
    // A line wholly beside the clip rectangle writes nothing: skip its walk.
    const SDL_Rect& clip = sdlSurface->clip_rect;
    // Rejects only lines with both ends beyond the same side; a diagonal passing a corner is still
    // walked and clipped pixel by pixel.
    if (std::max(a.getX(), b.getX()) < clip.x || std::min(a.getX(), b.getX()) >= clip.x + clip.w ||
        std::max(a.getY(), b.getY()) < clip.y || std::min(a.getY(), b.getY()) >= clip.y + clip.h)
        return;
    const bool lock = _mustlock();
    if (lock && !_lock()) return;

    // The walk runs in 16 bits, so the coordinates and their differences have to fit. nx and ny
    // count pixels, both ends included.
    const Sint16 dx = static_cast<Sint16>(b.getX() - a.getX());
    const Sint16 dy = static_cast<Sint16>(b.getY() - a.getY());
    const Sint16 sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const Sint16 nx = static_cast<Sint16>((dx < 0 ? -dx : dx) + 1);
    const Sint16 ny = static_cast<Sint16>((dy < 0 ? -dy : dy) + 1);
    Sint16 x = static_cast<Sint16>(a.getX()), y = static_cast<Sint16>(a.getY()), e = 0;

    // Steps along the longer axis and adds the shorter count to e; when e reaches the longer
    // count, the other axis moves too. From (0, 0) to (3, 1), nx is 4 and ny is 2, giving (0, 0),
    // (1, 0), (2, 1), (3, 1).
    if (nx >= ny) {
        for (Sint16 i = 0; i < nx; ++i) {
            _putpixel(Point(x, y), c);
            e = static_cast<Sint16>(e + ny);
            if (e >= nx) { e = static_cast<Sint16>(e - nx); y = static_cast<Sint16>(y + sy); }
            x = static_cast<Sint16>(x + sx);
        }
    } else {
        for (Sint16 i = 0; i < ny; ++i) {
            _putpixel(Point(x, y), c);
            e = static_cast<Sint16>(e + nx);
            if (e >= ny) { e = static_cast<Sint16>(e - ny); x = static_cast<Sint16>(x + sx); }
            y = static_cast<Sint16>(y + sy);
        }
    }
    if (lock) _unlock();
}

// Walks one eighth of the circle from the top and mirrors each step into four horizontal spans.
// Radius 2 gives rows 3, 5, 5, 5 and 3 pixels wide; radius 0 gives one pixel. Rows can be drawn
// more than once, growing wider as x advances.
void Surface::filledCircle(const Point& centre, Uint16 radius, const Color& c) {
    requirePixels();
    const Sint16 cx = static_cast<Sint16>(centre.getX()), cy = static_cast<Sint16>(centre.getY());
    const Sint16 r = static_cast<Sint16>(radius);
    Sint16 x = 0, y = r, d = static_cast<Sint16>(1 - r), dE = 3, dSE = static_cast<Sint16>(5 - 2 * r);
    // A span is cut to the clip rectangle before it is drawn: the same
    // pixels, but a large stone costs no more than the area it can change.
    const SDL_Rect& clip = sdlSurface->clip_rect;
    auto span = [&](int left, int right, int row) {
        if (row < clip.y || row >= clip.y + clip.h) return;
        left = std::max(left, int(clip.x));
        right = std::min(right, clip.x + clip.w - 1);
        if (left <= right) line(Point(left, row), Point(right, row), c);
    };
    do {
        span(cx - x, cx + x, cy + y);
        span(cx - x, cx + x, cy - y);
        span(cx - y, cx + y, cy - x);
        span(cx - y, cx + y, cy + x);
        // The sign of d tells whether the midpoint between the two candidate pixels is inside the
        // circle: if negative, y stays, otherwise it drops by one. dE and dSE are the running
        // increments that spare any multiplication in the loop.
        if (d < 0) {
            d = static_cast<Sint16>(d + dE);
            dE = static_cast<Sint16>(dE + 2);
            dSE = static_cast<Sint16>(dSE + 2);
        } else {
            d = static_cast<Sint16>(d + dSE);
            dE = static_cast<Sint16>(dE + 2);
            dSE = static_cast<Sint16>(dSE + 4);
            --y;
        }
        ++x;
    } while (x <= y);
}

void Surface::filledPolygon(Uint8 n, const Point* points, Color& /*fillColor*/, Color& borderColor) {
    requirePixels();
    if (n == 0) return;
    for (int i = 0; i + 1 < n; ++i) line(points[i], points[i + 1], borderColor);
    // Closes the outline; with a single point both ends coincide and one pixel is drawn.
    line(points[n - 1], points[0], borderColor);
}
