#pragma once
// A rectangular pixel buffer: owns one SDL surface and its own Pixelformat.
// Drawing honours the clip rectangle (lower-right corner excluded).

#include <SDL.h>

#include <memory>
#include <string>

#include "format/theme.h"
#include "gfx/color.h"
#include "gfx/pixelformat.h"
#include "gfx/point.h"
#include "gfx/rect.h"

class TTFont;

class Surface {
public:
    Surface();  // empty: no pixels; the base of ScreenSurface
    // A software surface. Per-pixel alpha blending is switched off, so blits
    // copy pixels as they are: every colour of a theme file has alpha 0, which
    // SDL would otherwise read as fully transparent. setAlpha turns it on.
    Surface(int width, int height, const Pixelformat& f);
    Surface(const Surface& s);         // deep copy; exits with status 2 when SDL cannot make it
    explicit Surface(SDL_Surface* s);  // adopts s; exits with status 2 when s is null
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface();

    virtual int width() const;
    virtual int height() const;
    SDL_Surface* getSurface() const { return sdlSurface; }
    const Pixelformat* getFormat() const { return format.get(); }

    void blit(Surface& dst, const Point& pos) const;
    void blit(Surface& dst, const Rect& src, const Point& pos) const;
    void setClipRect(const Rect& r);
    void clearClipRect();
    void setAlpha(Uint8 a);

    bool _mustlock() const;
    bool _lock();
    void _unlock();

    // Drawing primitives.
    void putpixel(const Point& p, const Color& c);
    void _putpixel(const Point& p, const Color& c);
    Color getpixel(const Point& p) const;
    Color _getpixel(const Point& p) const;
    void fill(const Color& c);
    void bar(const Rect& r, const Color& c);  // both corners included
    void line(const Point& a, const Point& b, const Color& c);
    void filledCircle(const Point& centre, Uint16 radius, const Color& c);
    void filledPolygon(Uint8 n, const Point* points, Color& fillColor, Color& borderColor);

    // Pictures of the theme file (image.cpp), of this surface's size.
    void loadSprite(const format::Picture& picture, Color key);  // 'key' where it is transparent
    void loadImage(const format::Picture& picture);              // no transparent pixels
    // A picture of true colour whose pixels carry a transparency
    // (gfx/picturescale.h), on a surface with an alpha channel.
    void loadBlended(const format::Picture& picture);

    // Draws 'text' so that it stands at p: valign > 0 below p, 0 centred,
    // < 0 above; halign < 0 right of p, 0 centred, > 0 left of p (ttfont.cpp).
    void text(const Point& p, const std::string& text, const Color& colour, TTFont& font,
              signed char valign, signed char halign);

protected:
    SDL_Surface* sdlSurface;
    std::unique_ptr<Pixelformat> format;
    Point lowerRight;

private:
    void adopt(SDL_Surface* s);
    bool plainCopyTo(const Surface& dst) const;
    void copyRows(Surface& dst, int sx, int sy, int dx, int dy, int w, int h) const;
    void requirePixels() const;
    void storePicture(const format::Picture& picture);
};
