#pragma once
// Lines of text in a room the theme leaves beside the board (the game's
// status below the buttons, the clocks above them), in the label font at a small size and in black or white,
// whichever stands out from the theme's own pictures there. Drawn only when
// they change; a theme with no room for them, or no font, shows none.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/ttfont.h"

class Datafile;

class InfoArea {
public:
    // The font's size in a theme 600 pixels high; taller themes get a larger
    // one in proportion, so that the lines keep their share of the room, and
    // a theme fitted to another window the size scaled with it.
    static constexpr int FONT_SIZE = 15;

    // 'area' must hold no point of the board (Datafile::belowButtons, aboveButtons);
    // one lower than 'lines' lines shows nothing. The lines take the top of
    // the area; 0 lines: as many as the area holds.
    InfoArea(Datafile& view, const Rect& area, const std::string& fontPath, int lines);

    // False when nothing can be shown: the caption then carries it alone.
    bool visible() const { return font != nullptr; }
    // Shows these lines in place of the last ones.
    void show(const std::vector<std::string>& lines);
    // Shows a first line (cut to the width, when not empty), then a text
    // wrapped to the lines left, its last line marked "…" where the text
    // goes on beyond them; in a room of one line, the text where there is one.
    void showText(const std::string& first, const std::string& text);
    // The area's room below its lines (all of it when nothing can be shown).
    Rect below() const { return rest; }
    // Whether a point of the window lies on the lines.
    bool contains(const Point& p) const { return font && area.contains(p); }
    // The theme's pictures were drawn over the area again: the next show draws.
    void repainted() {
        shown.clear();
        drawn.clear();
    }

private:
    // A line too wide for the room is drawn smaller, five sixths or two
    // thirds of the size, and only then cut.
    TTFont& fontFor(const std::string& line);
    std::string fitted(const std::string& line, const TTFont& font) const;
    // Draws the part of line n from x = fromX to toX in 'f', over the
    // theme's pictures drawn there again first when 'repaint'.
    void drawLine(size_t n, const std::string& text, TTFont& f, int fromX, int toX, bool repaint);

    Datafile& view;
    Rect area;
    Rect rest;
    int lineCount;
    std::unique_ptr<TTFont> font;
    std::vector<std::unique_ptr<TTFont>> smaller;  // larger first
    Color ink;
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, TTFont*>> drawn;  // each line as it stands on the picture, and its font
    std::optional<std::pair<std::string, std::string>> textShown;  // what showText last wrapped
};
