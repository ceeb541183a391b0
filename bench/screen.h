#pragma once
// The screen the benchmarks draw on: an 800 x 600 x 32 window opened once,
// with the program's own SDL settings. Under the harness it is a window on
// Xvfb; without a display SDL's dummy driver stands in.

#include "gfx/screensurface.h"

ScreenSurface& benchScreen();
