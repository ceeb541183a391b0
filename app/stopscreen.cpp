#include "app/stopscreen.h"

#include <iostream>

#include "app/textpanel.h"
#include "core/check.h"
#include "gfx/screensurface.h"

namespace stopscreen {
namespace {

ScreenSurface* shownOn = nullptr;
PanelStyle shownStyle;

void show(vorel::StopKind, const std::string& message) {
    if (!shownOn || !TTFont::readable(shownStyle.fontFile)) return;
    // A trace of what the window shows, beside the engines' lines.
    std::cout << "  stop shown: vorel: " << message << std::endl;
    std::vector<std::string> lines{"Vorel has stopped:", ""};
    for (const std::string& line : wrap("vorel: " + message, 72)) lines.push_back(line);
    lines.insert(lines.end(), {"", "Press a key or click to close the window."});
    PanelStyle::dim(*shownOn);
    TextPanel panel(lines, shownStyle, shownOn->width(), shownOn->height());
    panel.draw(*shownOn);
    shownOn->update();
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT && panel.handle(event)) {
    }
}

}  // namespace

void install(ScreenSurface& screen, const PanelStyle& style) {
    shownOn = &screen;
    shownStyle = style;
    vorel::setStopShower(show);
}

void uninstall() {
    vorel::setStopShower(nullptr);
    shownOn = nullptr;
}

std::vector<std::string> wrap(const std::string& message, size_t width) {
    std::vector<std::string> lines;
    std::string rest = message;
    while (rest.size() > width) {
        size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = width;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut == width && rest[cut] != ' ' ? cut : cut + 1);
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace stopscreen
