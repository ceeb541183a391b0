#pragma once
// The root of the widget tree: owns the screen and runs the event loop.

#include <memory>

#include "app/widget.h"
#include "gfx/screensurface.h"

// User-event code of the pass that found no SDL event waiting.
constexpr int IDLE_EVENT = -1;

class Application : public Widget {
public:
    Application();  // starts SDL video and the font engine
    ~Application() override;

    void setVideoMode(unsigned short width, unsigned short height, unsigned char bitsPerPixel);
    // Polls one event per pass (or makes an idle event), hands it to
    // handleEvent, sleeps 10 ms, until quit() has been called.
    void run();
    void quit() { quitFlag = true; }
    void toggleFullscreen();

    virtual void init() {}
    virtual void done() {}

protected:
    void closeScreen();

    std::unique_ptr<ScreenSurface> screen;
    bool quitFlag;
};
