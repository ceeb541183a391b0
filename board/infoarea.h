#pragma once
// Lines of text in the room the theme leaves below its buttons (the game's
// status, say), in the label font at a small size and in black or white,
// whichever stands out from the theme's own pictures there. Drawn only when
// they change; a theme with no room for them, or no font, shows none.

#include <memory>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/ttfont.h"

class Datafile;

class InfoArea {
public:
    static constexpr int FONT_SIZE = 15;

    InfoArea(Datafile& view, const std::string& fontPath);

    // False when nothing can be shown: the caption then carries it alone.
    bool visible() const { return font != nullptr; }
    // Shows these lines in place of the last ones.
    void show(const std::vector<std::string>& lines);
    // The theme's pictures were drawn over the area again: the next show draws.
    void repainted() { shown.clear(); }

private:
    std::string fitted(const std::string& line) const;

    Datafile& view;
    Rect area;
    std::unique_ptr<TTFont> font;
    Color ink;
    std::vector<std::string> shown;
};
