/*
 * Copies a rectangle of a picture aside, to be put back or mixed in later. keep stores the copy
 * together with its rectangle after cutting; restore and blendOver need both and do nothing while
 * no copy is held.
 */
#include "board/keptpixels.h"

void KeptPixels::keep(const Surface& picture, const Rect& area) {
    where = area.intersect(Rect(0, 0, picture.width(), picture.height()));
    under = std::make_unique<Surface>(where.width(), where.height(), *picture.getFormat());
    picture.blit(*under, where, Point(0, 0));
}

Rect KeptPixels::restore(Surface& picture) {
    if (!under) return Rect::empty;
    // A clip rectangle left on the picture would cut the blit and leave part of the drawing
    // standing.
    picture.clearClipRect();
    under->blit(picture, where.getUpperLeft());
    under.reset();
    return where;
}

void KeptPixels::blendOver(Surface& picture, Uint8 alpha) const {
    if (!under) return;
    const bool lockPicture = picture._mustlock(), lockUnder = under->_mustlock();
    if (lockPicture && !picture._lock()) return;
    if (lockUnder && !under->_lock()) {
        if (lockPicture) picture._unlock();
        return;
    }
    const int a = alpha, keep = 255 - alpha;
    const Point origin = where.getUpperLeft();
    for (int y = 0; y < where.height(); ++y)
        for (int x = 0; x < where.width(); ++x) {
            const Point p = origin + Point(x, y);
            const Color now = picture._getpixel(p), was = under->_getpixel(Point(x, y));
            // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 is 38427 / 255 =
            // 150. Equal inputs n give (255n + 127) / 255 = n.
            const auto mix = [&](Uint8 n, Uint8 w) { return static_cast<Uint8>((n * a + w * keep + 127) / 255); };
            picture._putpixel(p, Color(mix(now.red(), was.red()), mix(now.green(), was.green()),
                                       mix(now.blue(), was.blue()), SDL_ALPHA_OPAQUE));
        }
    if (lockUnder) under->_unlock();
    if (lockPicture) picture._unlock();
}
