/*
 * Turns a theme's panel section into button rectangles, colours and pictures, and draws the
 * buttons up or pressed. The constructor settles the style, and draw and pressButton branch on it:
 * nothing or a picture for the up state, or bevelled buttons drawn line by line. Pressing only
 * paints over the target; the up state comes back when the background, where it shows the buttons,
 * and then draw cover the area again.
 */
#include "board/menu.h"

#include <cerrno>
#include <cstring>

#include "board/themepictures.h"
#include "core/check.h"
#include "gfx/image.h"

Menu::Menu(const format::Panel& section, const std::string& fontPath, int labelSize)
    : inBackground(section.style == format::PanelStyle::InBackground ? 1 : 0), fontPath(fontPath), labelSize(labelSize) {
    if (section.style == format::PanelStyle::Picture) {
        panelPos = Point(section.picture.x, section.picture.y);
        panelImage = newSprite(section.picture.picture);
    }
    // is3d looks at panelImage, so it can be asked only after the picture has been loaded above.
    const bool threeD = is3d();
    for (int i = 0; i < MAXBUTTONS; ++i) {
        const format::Button& b = section.buttons[i];
        pushRects[i] = Rect(b.x, b.y, b.width, b.height);
        if (threeD) {
            faceColors[i] = themeColour(b.face);
            lightColors[i] = themeColour(b.light);
            shadowColors[i] = themeColour(b.shadow);
            textColors[i] = themeColour(b.text);
        } else if (!b.pressed.picture.empty()) {
            // A button without a pressed picture keeps a null entry, for which getButtonImageRect
            // falls back to the push rectangle.
            pressedPos[i] = Point(b.pressed.x, b.pressed.y);
            pressedImages[i] = newSprite(b.pressed.picture);
        }
    }
    // A missing font stops the program while the theme loads, before any
    // window or engine; the font engine itself starts with the first label,
    // once the window is up.
    if (threeD && !TTFont::readable(fontPath))
        vorel::fatal("cannot open the font \"" + fontPath + "\": " + std::strerror(errno));
}

TTFont& Menu::labelFont() {
    if (!font) font = std::make_unique<TTFont>(fontPath, labelSize);
    return *font;
}

void Menu::draw(Surface& target, const Rect& area) {
    // The clip is set before the style is looked at, so it is left on the target for background
    // buttons too. It also confines the whole panel picture, or all the 3D buttons, to the part
    // being redrawn.
    target.setClipRect(area);
    if (inBackground) return;  // the background shows the buttons
    if (panelImage) {
        panelImage->blit(target, panelPos);
        return;
    }
    for (unsigned char i = 0; i < MAXBUTTONS; ++i) draw3dButton(target, i, false);
}

const Rect Menu::pressButton(Surface& target, unsigned char nr) {
    // getButtonImageRect checks nr, so this call has to come before pressedImages is indexed.
    target.setClipRect(getButtonImageRect(nr));
    if (!pressedImages[nr]) {
        if (is3d()) draw3dButton(target, nr, true);
        return pushRects[nr];
    }
    // The picture is drawn whole at its own position, which need not lie inside the push
    // rectangle; the 3D path above keeps its clip.
    target.clearClipRect();
    pressedImages[nr]->blit(target, pressedPos[nr]);
    return getButtonImageRect(nr);
}

const Rect& Menu::getButtonPushRect(unsigned char nr) const {
    VOREL_CHECK(nr < MAXBUTTONS);
    return pushRects[nr];
}

const Rect Menu::getButtonImageRect(unsigned char nr) const {
    VOREL_CHECK(nr < MAXBUTTONS);
    const Surface* image = pressedImages[nr].get();
    if (!image) return pushRects[nr];
    return Rect(pressedPos[nr].getX(), pressedPos[nr].getY(), image->width(), image->height());
}

const Rect Menu::setText(unsigned char, const std::string&) { return Rect::empty; }

void Menu::draw3dButton(Surface& target, unsigned char nr, bool pressed) {
    VOREL_CHECK(nr < MAXBUTTONS);
    const Rect& r = pushRects[nr];
    const Point ul = r.getUpperLeft(), lr = r.getLowerRight();
    const int l = ul.getX(), t = ul.getY(), rt = lr.getX(), b = lr.getY();
    target.bar(r, faceColors[nr]);  // includes the lower-right corner
    // Swapping the two edge colours makes the button look sunk instead of raised.
    const Color& upperLeft = pressed ? shadowColors[nr] : lightColors[nr];
    const Color& lowerRight = pressed ? lightColors[nr] : shadowColors[nr];
    // Two nested outlines make an edge two pixels thick: for a button from (10, 20) to (110, 60),
    // the second runs from (11, 21) to (109, 59).
    for (int i = 0; i < 2; ++i) {
        target.line(Point(l + i, t + i), Point(rt - i, t + i), upperLeft);
        target.line(Point(l + i, t + i), Point(l + i, b - i), upperLeft);
        target.line(Point(rt - i, b - i), Point(l + i, b - i), lowerRight);
        target.line(Point(rt - i, b - i), Point(rt - i, t + i), lowerRight);
    }
    // A pressed label moves one pixel right and down with the face: in that button from (60, 40)
    // to (61, 41).
    const int p = pressed ? 1 : 0;
    const Point label((l + rt) / 2 + p, (t + b) / 2 + p);
    target.text(label, format::kShownLabels[nr], textColors[nr], labelFont(), 0, 0);
}
