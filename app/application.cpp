#include "app/application.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/x11wait.h"
#include "core/check.h"

namespace {

// Why SDL found no display to open the window on, for its one line.
std::string noDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display to open the window on: DISPLAY is not set";
    return std::string("cannot open the display \"") + display + "\" for the window";
}

}  // namespace

Application::Application() : Widget(nullptr, Rect()), quitFlag(false) {
    // libsdl1.2-compat picks an accelerated renderer that loads Mesa: five
    // times the memory and a slower update for a program that only blits.
    // A value the user has set wins.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) vorel::videoFailed(std::string("cannot start SDL's video: ") + SDL_GetError());
    std::atexit([] {
        if (!X11Wait::displayWasLost()) SDL_Quit();
    });
    // Without a display SDL 2 falls back to its offscreen driver, and the
    // program would play on with no window, its engines running and no way
    // to end it. Unless a driver was asked for (the tests ask for "dummy"),
    // that is a video mode that cannot be set.
    char driver[32];
    if (!std::getenv("SDL_VIDEODRIVER") &&
        (!SDL_VideoDriverName(driver, sizeof driver) || std::strcmp(driver, "offscreen") == 0))
        vorel::videoFailed(noDisplay());
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) displayWidth = info->current_w, displayHeight = info->current_h;
    // The font engine starts with the first label drawn (TTFont), after the
    // window is up: a theme without 3D buttons never needs it.
}

Application::~Application() {
    closeScreen();
    SDL_Quit();
}

void Application::closeScreen() {
    screen.reset();
}

void Application::setVideoMode(unsigned short width, unsigned short height, unsigned char bitsPerPixel,
                               bool fullscreen) {
    screen = std::make_unique<ScreenSurface>(width, height, bitsPerPixel, fullscreen);
}

namespace {

// Everything SDL has queued. A burst of pointer motion is one event for the
// widgets: only the last position of a run of motion events matters; so is
// a run of resizes (a window dragged larger), each of which lays the view out anew.
std::vector<SDL_Event> queuedEvents() {
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool run = event.type == SDL_MOUSEMOTION || event.type == SDL_VIDEORESIZE;
        if (run && !events.empty() && events.back().type == event.type)
            events.back() = event;
        else
            events.push_back(event);
    }
    return events;
}

}  // namespace

void Application::run() {
    VOREL_CHECK(screen != NULL);
    quitFlag = false;
    // Without an X connection (the dummy driver of the tests, another video
    // system) there is nothing to wait on: every pass polls.
    std::unique_ptr<X11Wait> x11 = X11Wait::forVideoDriver();
    for (;;) {
        // Every event queued is handled on each pass, so that none waits
        // behind pointer motion and SDL's queue never fills and drops one.
        std::vector<SDL_Event> events = queuedEvents();
        if (events.empty() && x11) {
            // A pass that would do nothing is put off until input comes.
            Pending work = pending();
            const int frameDueMs = screen->showLayerFrame();
            if (frameDueMs >= 0 && (work.wakeInMs < 0 || frameDueMs < work.wakeInMs)) work.wakeInMs = frameDueMs;
            if (!work.passNow) {
                x11->wait(work.wakeOn, work.wakeInMs);
                events = queuedEvents();
            }
        }
        const Uint32 passStart = SDL_GetTicks();
        for (SDL_Event& event : events) {
            handleEvent(event);
            if (quitFlag) return;
        }
        // The idle event ends the pass: engines are stepped and the screen
        // updated once.
        SDL_Event idle{};
        idle.type = SDL_USEREVENT;
        idle.user.code = IDLE_EVENT;
        handleEvent(idle);
        // Passes come at most every 10 ms, counted from the pass's start: the
        // pass's own work (a move applied, drawn and saved) does not lengthen
        // the pause after it.
        const Uint32 spent = SDL_GetTicks() - passStart;
        if (spent < 10) SDL_Delay(10 - spent);
        if (quitFlag) return;
    }
}
