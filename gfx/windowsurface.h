#pragma once
// SDL 2's own surface of the window beneath libsdl1.2-compat. The layer
// shows every update by copying its whole 800 x 600 frame through SDL 2's
// renderer into this surface and sending all of it to the X server; copying
// only the changed rectangle into it and sending only that shows the same
// pixels at a fraction of the cost.

#include <SDL.h>

#include <memory>

#include "gfx/rect.h"

class WindowSurface {
public:
    // The window surface of the video surface 'screen', or null where that
    // route is not there: another SDL than libsdl1.2-compat, another video
    // driver than X11, another renderer than SDL 2's software one, or a
    // window surface of another size or layout.
    static std::unique_ptr<WindowSurface> open(const SDL_Surface& screen);

    // Copies 'r' (within the screen) of 'screen' into the window surface and
    // shows it. False when the window no longer matches the screen (full
    // screen scales the frame): the compatibility layer must show it then.
    bool show(const SDL_Surface& screen, const Rect& r) const;

    struct Functions;

private:
    WindowSurface(const Functions& f, void* window) : functions(f), window(window) {}
    const Functions& functions;
    void* window;
};
