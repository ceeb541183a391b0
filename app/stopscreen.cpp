/*
 * Once install() has registered show(), a stop draws its message and runs an event loop of its own
 * until the user closes it. Screen, style and restart offer are kept in variables shared by these
 * functions. For a fatal stop with an offer, O leads through chooseOptions() to restart(), which
 * replaces the process.
 */
#include "app/stopscreen.h"

#include <unistd.h>

#include <cstring>
#include <iostream>

#include "app/textpanel.h"
#include "core/check.h"
#include "core/executable.h"
#include "gfx/screensurface.h"

namespace stopscreen {
namespace {

// Not owned: the screen must stay alive until uninstall(). Null means that stops are not shown.
ScreenSurface* shownOn = nullptr;
PanelStyle shownStyle;
Restart offered;

// The program again, from the start, as it was started; returns only when
// it cannot be.
void restart() {
    std::cout << "  starting again" << std::endl;
    const std::string program = executablePath();
    std::vector<std::string> arguments = offered.arguments;
    arguments.insert(arguments.begin(), program);
    // execv takes a null-terminated array of pointers; these point into the strings of arguments,
    // which must not change from here on.
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A successful execv runs no destructors or exit handlers, so SDL has to let go of the display
    // first.
    SDL_Quit();
    execv(program.c_str(), argv.data());
    std::cerr << "vorel: cannot start again: " << std::strerror(errno) << std::endl;
}

// The Options panel until it closes; true when it closed with OK.
bool chooseOptions() {
    std::unique_ptr<OptionsPanel> panel = offered.open();
    PanelStyle::dim(*shownOn);
    panel->draw(*shownOn);
    shownOn->update();
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (!panel->handle(event)) break;
        panel->draw(*shownOn);
        shownOn->update();
    }
    if (!panel->accepted()) return false;
    // Runs before restart(), so the choices are handed over before the new process starts.
    offered.accepted(*panel);
    return true;
}

void show(vorel::StopKind kind, const std::string& message) {
    if (!shownOn || !TTFont::readable(shownStyle.fontFile)) return;
    // A trace of what the window shows, beside the engines' lines.
    std::cout << "  stop shown: vorel: " << message << std::endl;
    const bool offer = offered.open && kind == vorel::StopKind::Fatal;
    std::vector<std::string> lines{"Vorel has stopped:", ""};
    for (const std::string& line : wrap("vorel: " + message, 72)) lines.push_back(line);
    lines.push_back("");
    if (offer) lines.push_back("Press O to choose other settings in Options and start again.");
    lines.push_back(offer ? "Any other key or a click closes the window." : "Press a key or click to close the window.");
    // Goes round again only when the Options panel closed without OK, to draw the stop over it;
    // any other way out leaves shown true.
    for (bool shown = false; !shown;) {
        PanelStyle::dim(*shownOn);
        TextPanel panel(lines, shownStyle, shownOn->width(), shownOn->height());
        panel.draw(*shownOn);
        shownOn->update();
        shown = true;
        SDL_Event event;
        while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
            if (offer && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_o) {
                if (chooseOptions()) return restart();
                shown = false;  // Cancel: the stop again
                break;
            }
            if (!panel.handle(event)) break;
        }
    }
}

}  // namespace

void offerRestart(Restart restart) { offered = std::move(restart); }

void install(ScreenSurface& screen, const PanelStyle& style) {
    shownOn = &screen;
    shownStyle = style;
    vorel::setStopShower(show);
}

void uninstall() {
    vorel::setStopShower(nullptr);
    shownOn = nullptr;
    // Drops the offer's callbacks as well: after another install(), O is offered only once
    // offerRestart() has been called again.
    offered = Restart();
}

std::vector<std::string> wrap(const std::string& message, size_t width) {
    std::vector<std::string> lines;
    std::string rest = message;
    while (rest.size() > width) {
        // The search includes index width, so a line may fill the width exactly: at width 5,
        // "hello world" gives "hello" and "world".
        size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = width;
        lines.push_back(rest.substr(0, cut));
        // The blank at a cut is dropped, but a word split for want of one loses nothing: at width
        // 5, "abcdefgh" gives "abcde" and "fgh".
        rest = rest.substr(cut == width && rest[cut] != ' ' ? cut : cut + 1);
    }
    lines.push_back(rest);
    return lines;
}

}  // namespace stopscreen
