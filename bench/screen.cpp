#include "screen.h"

#include <cstdlib>
#include <memory>

#include "app/application.h"

ScreenSurface& benchScreen() {
    // The application object sets the renderer and starts SDL as the program does.
    static std::unique_ptr<Application> app;
    static std::unique_ptr<ScreenSurface> screen;
    if (!screen) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        app = std::make_unique<Application>();
        screen = std::make_unique<ScreenSurface>(800, 600, 32, false);
    }
    return *screen;
}
