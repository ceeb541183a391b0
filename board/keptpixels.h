#pragma once
// The board view's pixels under a rectangle, kept before something is drawn
// over them, so that taking the drawing away gives the same picture, pixel
// for pixel. Drawings over the view must be taken away in the reverse order
// of their drawing, and before the view draws under them.

#include <memory>

#include "gfx/rect.h"
#include "gfx/surface.h"

class KeptPixels {
public:
    // Keeps the pixels of 'area' (cut to the picture) of 'picture'.
    void keep(const Surface& picture, const Rect& area);
    // Puts them back and returns their area (empty when none were kept).
    Rect restore(Surface& picture);
    bool kept() const { return under != nullptr; }
    const Rect& area() const { return where; }
    // Lays the kept pixels over what 'picture' shows in the area, weighted
    // by 255 - alpha: alpha 255 leaves the picture as it is, 0 shows the kept
    // pixels alone. A pixel the same in both stays exactly as it was.
    void blendOver(Surface& picture, Uint8 alpha) const;

private:
    std::unique_ptr<Surface> under;
    Rect where;
};
