#pragma once
// The root of the widget tree: owns the screen and runs the event loop.

#include <memory>
#include <vector>

#include "app/widget.h"
#include "gfx/screensurface.h"

// User-event code of the pass that found no SDL event waiting.
constexpr int IDLE_EVENT = -1;

class Application : public Widget {
public:
    Application();  // starts SDL video and the font engine
    ~Application() override;

    // A window of width x height, or the whole screen at that size.
    void setVideoMode(unsigned short width, unsigned short height, unsigned char bitsPerPixel, bool fullscreen = false);
    // Each pass hands every queued event to handleEvent (a run of pointer
    // motion as its last one), then an idle event, and sleeps 10 ms, until
    // quit() has been called. On an X display, a pass that would find no
    // event and nothing pending() waits for input first instead of spinning.
    void run();
    void quit() { quitFlag = true; }

    virtual void init() {}
    virtual void done() {}

    // What an idle pass would find to do, asked when no event is queued.
    struct Pending {
        bool passNow = true;      // work at once: the idle pass must not wait
        std::vector<int> wakeOn;  // otherwise input on one of these brings work
        int wakeInMs = -1;        // or this much time does (a second's redraw); -1: none
    };
    // By default every idle pass has work, as if nothing could be waited for.
    virtual Pending pending() { return {}; }

protected:
    void closeScreen();

    std::unique_ptr<ScreenSurface> screen;
    bool quitFlag;
    // The display's size as SDL found it at the start, before any window:
    // the size of full screen.
    int displayWidth = 0, displayHeight = 0;
};
