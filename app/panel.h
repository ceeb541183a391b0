#pragma once
// A panel drawn over the window (Options, About, a stop's message). While
// one is open it takes every input: nothing reaches the buttons, the board
// or the game's flow. Panels draw on the screen only, never on the board
// view, so closing one is copying the view back.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "gfx/ttfont.h"

// The look every panel shares: the theme's own pair of colours (those of
// its ownership marks, which every theme has) and the label font.
struct PanelStyle {
    Color face;   // the panel's ground: the dark colour
    Color text;   // its text and frame: the light colour
    std::string fontFile;

    // Halves every pixel of the screen, so the board shows dimmed behind.
    static void dim(Surface& screen);
    // A framed box of the face colour.
    void box(Surface& screen, const Rect& r) const;
    // A frame of the text colour, 'thickness' pixels inside r.
    void frame(Surface& screen, const Rect& r, int thickness) const;
};

class Panel {
public:
    virtual ~Panel() = default;
    // Draws the panel over what the screen shows.
    virtual void draw(Surface& screen) = 0;
    // One input while the panel is open; false once it has closed.
    virtual bool handle(const SDL_Event& event) = 0;
};

