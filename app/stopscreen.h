#pragma once
// Shows a stop (an engine that ended, an error answer...) in the window
// until a key, a click or the window's close, for a user who started the
// program from the desktop and never sees its standard error. The stop
// still goes to standard error first and ends the process with the same
// status afterwards.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/optionspanel.h"
#include "app/panel.h"

class ScreenSurface;

namespace stopscreen {

// What a stop for the user (not a failed check) offers besides closing:
// the O key opens the Options panel that 'open' makes, and OK there hands it
// to 'accepted' (which writes the choices), then starts the program again
// with 'arguments', those it was started with, so that a player without a
// terminal can choose another engine and play.
struct Restart {
    std::function<std::unique_ptr<OptionsPanel>()> open;
    std::function<void(const OptionsPanel&)> accepted;
    std::vector<std::string> arguments;
};
void offerRestart(Restart restart);

// From now on every stop is shown on 'screen' in 'style' (when its font can
// be read) until uninstall().
void install(ScreenSurface& screen, const PanelStyle& style);
void uninstall();

// A message cut into lines of at most 'width' bytes at blanks.
std::vector<std::string> wrap(const std::string& message, size_t width);

}  // namespace stopscreen
