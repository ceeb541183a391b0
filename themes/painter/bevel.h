#pragma once
// Bevelled buttons like the ones the program draws for a "3d" panel, painted
// as a "picture" panel so that they and their labels can be of any size:
// "panel.png" with all six buttons up, "pressed-LABEL.png" for each.

#include <string>

namespace paint {

struct BevelPanel {
    int x, y;           // button 0's corner; button i lies i * step lower
    int w, h, step;
    int ring;           // width of the light and the shadow edge
    int labelPixels;
    int pressedShift;   // how far a pressed label moves right and down
};

void paintBevelPanel(const std::string& dir, const std::string& fontFile, const BevelPanel& layout);

}  // namespace paint
