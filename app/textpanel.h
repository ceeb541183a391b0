#pragma once
// A panel of lines of text (About, a stop's message) over the dimmed board until a click or a
// key.

#include <string>
#include <vector>

#include "app/panel.h"

class TextPanel : public Panel {
public:
    TextPanel(std::vector<std::string> lines, PanelStyle style, int screenWidth, int screenHeight);

    void draw(Surface& screen) override;
    // A key closes it, and a click: the press and its release, so that the
    // release reaches no button.
    bool handle(const SDL_Event& event) override;

private:
    std::vector<std::string> lines;
    PanelStyle style;
    TTFont font;
    Rect area;
    bool pressed = false;
};
