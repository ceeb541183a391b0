#pragma once
// Shows a stop (an engine that ended, an error answer...) in the window
// until a key, a click or the window's close, for a user who started the
// program from the desktop and never sees its standard error. The stop
// still goes to standard error first and ends the process with the same
// status afterwards.

#include "app/panel.h"

class ScreenSurface;

namespace stopscreen {

// From now on every stop is shown on 'screen' in 'style' (when its font can
// be read) until uninstall().
void install(ScreenSurface& screen, const PanelStyle& style);
void uninstall();

// A message cut into lines of at most 'width' bytes at blanks.
std::vector<std::string> wrap(const std::string& message, size_t width);

}  // namespace stopscreen
