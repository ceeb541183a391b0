#pragma once
// The visible screen: a Surface on SDL's video surface.

#include <memory>

#include "gfx/surface.h"
#include "gfx/windowsurface.h"

class ScreenSurface : public Surface {
public:
    // Opens the video mode, a window the user can resize unless full screen
    // is asked for; stops with status 2 (vorel::videoFailed) when SDL cannot
    // set it. SDL frees the screen of an earlier mode when it sets this one.
    ScreenSurface(int width, int height, int bitsPerPixel, bool fullscreenRequested);
    ~ScreenSurface() override;

    // Shows the whole screen, or the rectangle, at once.
    void update();
    void update(const Rect& r);
    bool isFullscreen() const { return fullscreen; }
    // The layer shows a frame only at a look for events a frame's time after
    // the one before: an update that came sooner (a move's stone, then its
    // status) waits for a later look. Looks now if that frame is due; the
    // milliseconds until it is, or -1 when no frame waits. A program that
    // sleeps must wake by then, or the screen shows the update before.
    int showLayerFrame();

private:
    // Through libsdl1.2-compat, which also keeps its frame up to date.
    void updateThroughLayer(const Rect& r);

    bool fullscreen;
    // Where the window surface route is there, it shows the updates while
    // the window matches the screen.
    std::unique_ptr<WindowSurface> window;
    // The layer's frame misses what the window surface showed since.
    bool layerBehind = false;
    // The layer took an update at layerUpdated (SDL_GetTicks) and may show
    // its frame of it a little later, over what the window surface shows.
    bool layerRecent = false;
    Uint32 layerUpdated = 0;
};
