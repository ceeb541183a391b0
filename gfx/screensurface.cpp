#include "gfx/screensurface.h"

#include <string>

#include "core/check.h"

ScreenSurface::ScreenSurface(int w, int h, int bitsPerPixel, bool fullscreenRequested) : fullscreen(false) {
    SDL_Surface* s = SDL_SetVideoMode(w, h, bitsPerPixel, fullscreenRequested ? SDL_FULLSCREEN : 0);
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

void ScreenSurface::update() { update(Rect(0, 0, sdlSurface->w, sdlSurface->h)); }

// Through the window surface the rectangle is on the screen when show()
// returns. libsdl1.2-compat only copies an update into its frame and shows
// the frame at the next look for events; looking now (the events stay
// queued) shows it before whatever the program does next, such as saving a
// record.
void ScreenSurface::update(const Rect& r) {
    const Rect shown = r.intersect(Rect(0, 0, sdlSurface->w, sdlSurface->h));
    if (window && window->show(*sdlSurface, shown)) return;
    SDL_UpdateRect(sdlSurface, r.getUpperLeft().getX(), r.getUpperLeft().getY(), r.width(), r.height());
    SDL_PumpEvents();
}

void ScreenSurface::toggleFullscreen() { SDL_WM_ToggleFullScreen(sdlSurface); }
