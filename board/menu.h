#pragma once
// The panel of six push buttons: bevelled 3D buttons with TrueType labels,
// a panel picture with pressed pictures, or buttons that are part of the
// background and only have pressed pictures.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "format/theme.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "gfx/ttfont.h"

constexpr unsigned char MAXBUTTONS = format::kButtons;

class Menu {
public:
    // The labels' size in the theme's own window.
    static constexpr int LABEL_SIZE = 30;

    // A 3D panel checks its label font, 'fontPath' at 'labelSize', at once;
    // the picture panels draw no labels and need none.
    explicit Menu(const format::Panel& section, const std::string& fontPath = "timrom.ttf",
                  int labelSize = LABEL_SIZE);

    // Draws the up state into 'area' and leaves target's clip rectangle on it.
    void draw(Surface& target, const Rect& area);
    // Draws button nr pressed and returns the rectangle that changed.
    const Rect pressButton(Surface& target, unsigned char nr);
    const Rect& getButtonPushRect(unsigned char nr) const;
    // What the pressed state covers: the pressed picture, else the push rectangle.
    const Rect getButtonImageRect(unsigned char nr) const;
    const Rect setText(unsigned char nr, const std::string& text);  // labels are fixed
    void draw3dButton(Surface& target, unsigned char nr, bool pressed);

    bool is3d() const { return inBackground == 0 && !panelImage; }
    const Surface* getPanelImage() const { return panelImage.get(); }

private:
    TTFont& labelFont();

    Uint8 inBackground;
    std::unique_ptr<Surface> panelImage;
    Point panelPos;
    std::array<std::unique_ptr<Surface>, MAXBUTTONS> pressedImages;
    std::array<Rect, MAXBUTTONS> pushRects;
    std::array<Point, MAXBUTTONS> pressedPos;
    std::array<Color, MAXBUTTONS> faceColors;
    std::array<Color, MAXBUTTONS> lightColors;   // upper and left edges when up
    std::array<Color, MAXBUTTONS> shadowColors;  // lower and right edges when up
    std::array<Color, MAXBUTTONS> textColors;
    std::string fontPath;
    int labelSize;
    std::unique_ptr<TTFont> font;  // opened where labels are drawn
};
