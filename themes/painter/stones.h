#pragma once
// Shaded stones with a soft shadow, and the bridges that join a stone to a
// neighbour of its own colour. All are square pictures with the stone's
// centre on the middle pixel, so they can be centred on a board point.

#include "canvas.h"

namespace paint {

struct StoneLook {
    int half;       // the picture is 2 * half + 1 pixels wide
    double radius;  // of the stone
    bool black;
    Colour ground;  // what the stone lies on, for its soft edge and shadow
};

Canvas stonePicture(const StoneLook& look);

// The bridge towards a neighbour 'distance' pixels away in the screen
// direction (dx, dy): it fills the gap between the two stones, with its
// shadow, and leaves both stones' faces alone.
Canvas bridgeOverlay(const StoneLook& look, int dx, int dy, double distance);

}  // namespace paint
