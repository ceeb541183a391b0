#pragma once
// The visible screen: a Surface on SDL's video surface.

#include "gfx/surface.h"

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
};
