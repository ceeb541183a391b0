#include "app/x11wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <ctime>
#include <string>

#include "core/check.h"

namespace {

bool lost = false;

// Xlib's own handler of a display that went away exits, and that exit's
// SDL_Quit then waits on the dead connection for ever, spinning a core
// with the engines left running. Stopped here instead: one line, the
// engines ended, and an exit that leaves SDL alone.
int displayLost(Display* x) {
    lost = true;
    vorel::setStopShower(nullptr);  // nothing can be shown on a display that is gone
    vorel::videoFailed(std::string("the connection to the display \"") + DisplayString(x) + "\" was lost");
}

}  // namespace

std::unique_ptr<X11Wait> X11Wait::forVideoDriver() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return nullptr;
    XSetIOErrorHandler(displayLost);
    return std::unique_ptr<X11Wait>(new X11Wait(info.info.x11.display));
}

bool X11Wait::displayWasLost() { return lost; }

void X11Wait::wait(const std::vector<int>& descriptors, int longestMs) {
    // SDL turns SIGINT and SIGTERM into a quit event when it next pumps. Held
    // back from here on, one that comes now interrupts the poll below rather
    // than being missed by it.
    sigset_t quitSignals, before;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quitSignals, &before);

    Display* x = static_cast<Display*>(display);
    // One that came before is a quit event once SDL has pumped.
    SDL_PumpEvents();
    SDL_Event queued;
    // QueuedAfterFlush also sends the requests Xlib still buffers: the last
    // picture must reach the server before the program sleeps.
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0 &&
        XEventsQueued(x, QueuedAfterFlush) == 0) {
        std::vector<pollfd> watched{{ConnectionNumber(x), POLLIN, 0}};
        for (int fd : descriptors) watched.push_back({fd, POLLIN, 0});
        const int ms = longestMs < 0 || longestMs > LONGEST_WAIT_MS ? LONGEST_WAIT_MS : longestMs;
        const timespec longest{ms / 1000, (ms % 1000) * 1000000L};
        // Whatever it returns (input, a signal, the time limit, an error), a
        // pass follows and looks.
        ppoll(watched.data(), watched.size(), &longest, &before);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
