#pragma once
// The visible screen: a Surface on SDL's video surface.

#include <memory>

#include "gfx/surface.h"
#include "gfx/windowsurface.h"

class ScreenSurface : public Surface {
public:
    // Opens the video mode; stops with status 2 (vorel::videoFailed) when SDL
    // cannot set it.
    ScreenSurface(int width, int height, int bitsPerPixel, bool fullscreenRequested);
    ~ScreenSurface() override;

    // Shows the whole screen, or the rectangle, at once.
    void update();
    void update(const Rect& r);
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen; }

private:
    bool fullscreen;
    // Where the window surface route is there, it shows every update.
    std::unique_ptr<WindowSurface> window;
};
