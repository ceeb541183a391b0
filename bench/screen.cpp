#include "screen.h"

#include <cstdlib>
#include <memory>

#include "app/application.h"

ScreenSurface& benchScreen(int width, int height) {
    // The application object sets the renderer and starts SDL as the program does.
    static std::unique_ptr<Application> app;
    static std::unique_ptr<ScreenSurface> screen;
    if (!app) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        app = std::make_unique<Application>();
    }
    if (!screen || screen->width() != width || screen->height() != height)
        screen = std::make_unique<ScreenSurface>(width, height, 32, false);
    return *screen;
}
