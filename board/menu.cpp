#include "board/menu.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "board/filefields.h"
#include "core/check.h"

namespace {
const char* const labels[MAXBUTTONS] = {"Quit", "Pass", "New", "Done", "Options", "About"};
}

Menu::Menu(std::istream& in, const std::string& fontPath) : inBackground(readU8(in)), fontPath(fontPath) {
    if (inBackground == 0) {
        const int w = readU16(in);
        const int h = readU16(in);
        if (w != 0 && h != 0) {
            const Sint16 x = readS16(in);
            const Sint16 y = readS16(in);
            panelPos = Point(x, y);
            panelImage = readSprite(in, w, h);
        }
    }
    const bool threeD = is3d();
    for (int i = 0; i < MAXBUTTONS; ++i) {
        // Size before position, unlike Rect(x, y, w, h).
        const int w = readU16(in);
        const int h = readU16(in);
        const Sint16 x = readS16(in);
        const Sint16 y = readS16(in);
        pushRects[i] = Rect(x, y, w, h);
        if (threeD) {
            faceColors[i] = Color(in);
            lightColors[i] = Color(in);
            shadowColors[i] = Color(in);
            textColors[i] = Color(in);
            continue;
        }
        const int pw = readU16(in);
        const int ph = readU16(in);
        if (pw != 0 && ph != 0) {
            const Sint16 px = readS16(in);
            const Sint16 py = readS16(in);
            pressedPos[i] = Point(px, py);
            pressedImages[i] = readSprite(in, pw, ph);
        }
    }
    for (int i = 0; i < 4 * 2; ++i) readS16(in);  // four reserved points
    // A missing font stops the program while the theme loads, before any
    // window or engine; the font engine itself starts with the first label,
    // once the window is up.
    if (threeD) requireReadable(fontPath);
}

void Menu::requireReadable(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) vorel::fatal("cannot open the font \"" + path + "\": " + std::strerror(errno));
    close(fd);
}

TTFont& Menu::labelFont() {
    if (!font) font = std::make_unique<TTFont>(fontPath, 30);
    return *font;
}

void Menu::draw(Surface& target, const Rect& area) {
    target.setClipRect(area);
    if (inBackground) return;  // the background shows the buttons
    if (panelImage) {
        panelImage->blit(target, panelPos);
        return;
    }
    for (unsigned char i = 0; i < MAXBUTTONS; ++i) draw3dButton(target, i, false);
}

const Rect Menu::pressButton(Surface& target, unsigned char nr) {
    target.setClipRect(getButtonImageRect(nr));
    if (!pressedImages[nr]) {
        if (is3d()) draw3dButton(target, nr, true);
        return pushRects[nr];
    }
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
    const Color& upperLeft = pressed ? shadowColors[nr] : lightColors[nr];
    const Color& lowerRight = pressed ? lightColors[nr] : shadowColors[nr];
    for (int i = 0; i < 2; ++i) {
        target.line(Point(l + i, t + i), Point(rt - i, t + i), upperLeft);
        target.line(Point(l + i, t + i), Point(l + i, b - i), upperLeft);
        target.line(Point(rt - i, b - i), Point(l + i, b - i), lowerRight);
        target.line(Point(rt - i, b - i), Point(rt - i, t + i), lowerRight);
    }
    const int p = pressed ? 1 : 0;
    const Point label((l + rt) / 2 + p, (t + b) / 2 + p);
    target.text(label, labels[nr], textColors[nr], labelFont(), 0, 0);
}
