// The window's size: the board view laid out anew for a window the user
// resized or maximised, and full screen (Alt+Return) and back, which the
// program does itself rather than through SDL's toggle: that stretched the
// window's 800 x 600 pixels over a screen without a window manager and never
// gave the window back.

#include <algorithm>

#include "app/sdl_application.h"
#include "app/stopscreen.h"
#include "board/datafile.h"
#include "format/picture.h"

void SDL_Application::resizeTo(int width, int height) {
    if (screen->isFullscreen()) return;  // full screen keeps the display's size
    // 640 x 480 at least (or the theme's own size, where smaller), where the
    // Options panel still fits, and half the theme's size, where its points
    // still stand apart.
    const int themeWidth = datafile->getThemeXResolution(), themeHeight = datafile->getThemeYResolution();
    width = std::max({width, std::min(themeWidth, 640), (themeWidth + 1) / 2});
    height = std::max({height, std::min(themeHeight, 480), (themeHeight + 1) / 2});
    if (width == screen->width() && height == screen->height()) return;
    fitScreen(width, height, false);
}

void SDL_Application::toggleFullscreen() {
    if (screen->isFullscreen()) {
        fitScreen(windowedWidth, windowedHeight, false);
        return;
    }
    windowedWidth = screen->width();
    windowedHeight = screen->height();
    if (displayWidth > 0 && displayHeight > 0) fitScreen(displayWidth, displayHeight, true);
}

void SDL_Application::fitScreen(int width, int height, bool fullscreen) {
    // The view is one picture: a window beyond what a picture may hold gets
    // a smaller one of about its proportions.
    while (!format::screenFits(width, height)) width -= width / 8 + 1, height -= height / 8 + 1;
    // A stop while the mode changes has no screen to be shown on.
    stopscreen::uninstall();
    setVideoMode(static_cast<unsigned short>(width), static_cast<unsigned short>(height), datafile->getBitsPerPixel(),
                 fullscreen);
    if (commandLine.showStops) stopscreen::install(*screen, panelStyle());
    const int w = screen->width(), h = screen->height();
    datafile->fitTo(static_cast<unsigned short>(w), static_cast<unsigned short>(h));
    for (int nr = 0; nr < BUTTONS; ++nr) buttons[nr]->setArea(datafile->getButtonRect(static_cast<unsigned char>(nr)));
    boardWidget->setArea(Rect(0, 0, w, h));
    datafile->repaint();
    makeOverlays();
    if (ownerShown) datafile->drawOwnership(*ownerShown);
    showNumbers();
    caption.clock.clear();
    showStatus();
    drawAnalysis();
    datafile->addToUpdate(Rect(0, 0, w, h));
    updateScreen();
}
