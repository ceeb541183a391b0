#pragma once
// The screen the benchmarks draw on: an 800 x 600 x 32 window (or one of
// the size asked for, which replaces the last) with the program's own SDL
// settings. Under the harness it is a window on Xvfb; without a display
// SDL's dummy driver stands in.

#include "gfx/screensurface.h"

ScreenSurface& benchScreen(int width = 800, int height = 600);
