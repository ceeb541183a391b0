#include "gfx/screensurface.h"

#include <string>

#include "core/check.h"

ScreenSurface::ScreenSurface(int w, int h, int bitsPerPixel, bool fullscreenRequested) : fullscreen(false) {
    SDL_Surface* s = SDL_SetVideoMode(w, h, bitsPerPixel, fullscreenRequested ? SDL_FULLSCREEN : SDL_RESIZABLE);
    if (!s)
        vorel::videoFailed("cannot set the video mode " + std::to_string(w) + " x " + std::to_string(h) + " x " +
                           std::to_string(bitsPerPixel) + ": " + SDL_GetError());
    sdlSurface = s;
    fullscreen = (s->flags & SDL_FULLSCREEN) != 0;
    // The screen's own alpha byte means nothing to the display.
    format = std::make_unique<Pixelformat>(s->format->BytesPerPixel, s->format->Rmask, s->format->Gmask, s->format->Bmask, 0);
    lowerRight = Point(w - 1, h - 1);
    window = WindowSurface::open(*s);
}

ScreenSurface::~ScreenSurface() {
    // SDL owns the video surface and frees it in SDL_Quit; freeing it here
    // as well would release it twice.
    sdlSurface = nullptr;
}

namespace {

// libsdl1.2-compat shows the frame of an update at the first look for
// events a frame (16 ms at 60 Hz) or less after it took the update.
constexpr Uint32 LAYER_FRAME_MS = 20;

}  // namespace

void ScreenSurface::update() { update(Rect(0, 0, sdlSurface->w, sdlSurface->h)); }

// Through the window surface the rectangle is on the screen when show()
// returns. While a frame of the layer's own may still come, the layer is
// given the update too, so that its frame shows it as well.
void ScreenSurface::update(const Rect& r) {
    if (window) showLayerFrame();
    const bool layerToo = !window || layerRecent;
    if (layerToo) updateThroughLayer(r);
    if (window && window->show(*sdlSurface, r.intersect(Rect(0, 0, sdlSurface->w, sdlSurface->h)))) {
        layerBehind = !layerToo;
        return;
    }
    if (!layerToo) updateThroughLayer(r);
}

int ScreenSurface::showLayerFrame() {
    if (!layerRecent) return -1;
    const Uint32 since = SDL_GetTicks() - layerUpdated;
    if (since < LAYER_FRAME_MS) return static_cast<int>(LAYER_FRAME_MS - since);
    SDL_PumpEvents();  // shows the layer's last frame now, if it has not yet
    layerRecent = false;
    return -1;
}

// The layer copies into its frame only the rectangles it is given: after
// the window surface showed some, it is given the whole screen. It shows
// the frame at the next look for events; looking now (the events stay
// queued) shows it before whatever the program does next, such as saving a
// record.
void ScreenSurface::updateThroughLayer(const Rect& r) {
    if (layerBehind)
        SDL_UpdateRect(sdlSurface, 0, 0, 0, 0);
    else
        SDL_UpdateRect(sdlSurface, r.getUpperLeft().getX(), r.getUpperLeft().getY(), r.width(), r.height());
    layerBehind = false;
    SDL_PumpEvents();
    layerRecent = true;
    layerUpdated = SDL_GetTicks();
}
