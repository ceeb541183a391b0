/*
 * Centres a box of text lines vertically on the screen, draws them clipped to its frame, and
 * answers false from handle once a key or a whole click has come.
 */
#include "app/textpanel.h"

namespace {
constexpr int LINE = 28;
constexpr int MARGIN = 24;
}  // namespace

TextPanel::TextPanel(std::vector<std::string> l, PanelStyle s, int screenWidth, int screenHeight)
    : lines(std::move(l)), style(std::move(s)), font(style.fontFile, 18) {
    // Three lines on a screen 600 high give 48 + 84 = 132, so the box starts at y 234.
    const int height = 2 * MARGIN + LINE * static_cast<int>(lines.size());
    area = Rect(MARGIN, (screenHeight - height) / 2, screenWidth - 2 * MARGIN, height);
}

void TextPanel::draw(Surface& screen) {
    style.box(screen, area);
    // Text wider than the panel is cut at its frame.
    const Point ul = area.getUpperLeft(), lr = area.getLowerRight();
    screen.setClipRect(Rect(Point(ul.getX() + 4, ul.getY() + 4), Point(lr.getX() - 4, lr.getY() - 4)));
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            screen.text(Point(ul.getX() + MARGIN, ul.getY() + MARGIN + LINE * static_cast<int>(i) + LINE / 2), lines[i],
                        style.text, font, 0, -1);
    screen.clearClipRect();
}

bool TextPanel::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) return false;
    if (event.type == SDL_MOUSEBUTTONDOWN) pressed = true;
    // A release whose press was not seen here does not end the panel.
    return !(event.type == SDL_MOUSEBUTTONUP && pressed);
}
