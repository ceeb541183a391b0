#pragma once
// The lowest layer of the picture: a tile repeated over the screen from its
// origin, or one plain colour.

#include <memory>

#include "format/theme.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"

class Background {
public:
    explicit Background(const format::Background& section);

    // Paints 'area' of target and leaves target's clip rectangle on it.
    void draw(Surface& target, const Rect& area);

    const Surface* getTile() const { return tile.get(); }
    const Color& getFillColor() const { return fillColor; }

private:
    std::unique_ptr<Surface> tile;  // null for a plain colour
    Color fillColor;
};
