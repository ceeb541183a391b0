/*
 * Shows a scrolling list of lines over the screen, either to read or to choose one from. The
 * caller wraps long text with panelLines, builds a ListPanel and passes it events until handle()
 * returns false. Keys and the wheel go through moveBy, which keeps the first visible line and the
 * mark in range; draw and lineAt both count from that first line, so what is clicked is what is
 * shown. Their layouts must change together.
 */
#include "app/listpanel.h"

#include <algorithm>

#include "gfx/textwrap.h"

namespace {
constexpr int MARGIN = 24;  // around the panel, and inside it
constexpr int LINE = 24;
constexpr int FONT = 16;
constexpr Uint32 DOUBLE_CLICK_MS = 400;
const char* const HINT_CHOOSE = "Return or a double click opens; Escape leaves.";
const char* const HINT_READ = "Up, Down, Page Up, Page Down scroll; Escape leaves.";

// Four margins: two outside the panel and two inside it. A screen 640 wide leaves 544 for text.
int textWidth(int screenWidth) { return screenWidth - 4 * MARGIN; }
}  // namespace

std::vector<std::string> panelLines(const std::string& text, const PanelStyle& style, int screenWidth) {
    const TTFont font(style.fontFile, FONT);
    return wrapText(text, font, textWidth(screenWidth));
}

// On a screen 480 high the area is 432, the inside 384 or 16 lines, and 12 rows remain. At least
// one row is kept on a tiny screen, as moveBy and draw count on it.
ListPanel::ListPanel(std::string t, std::vector<std::string> l, bool c, PanelStyle s, int screenWidth,
                     int screenHeight)
    : title(std::move(t)), lines(std::move(l)), choosing(c), style(std::move(s)), font(style.fontFile, FONT),
      area(MARGIN, MARGIN, screenWidth - 2 * MARGIN, screenHeight - 2 * MARGIN) {
    // The title, a blank, the lines, a blank and the hint.
    rows = static_cast<size_t>(std::max(1, (area.height() - 2 * MARGIN) / LINE - 4));
}

void ListPanel::moveBy(long by) {
    const long last = static_cast<long>(lines.empty() ? 0 : lines.size() - 1);
    if (choosing) {
        mark = static_cast<size_t>(std::clamp(static_cast<long>(mark) + by, 0L, last));
        if (mark < first) first = mark;
        if (mark >= first + rows) first = mark + 1 - rows;
    } else {
        const long top = std::max(0L, static_cast<long>(lines.size()) - static_cast<long>(rows));
        first = static_cast<size_t>(std::clamp(static_cast<long>(first) + by, 0L, top));
    }
}

std::optional<size_t> ListPanel::lineAt(int x, int y) const {
    // The lines start two rows down, as in draw. The test against top is needed because division
    // rounds toward zero: a point 5 above it would count as the first line.
    const int top = area.getUpperLeft().getY() + MARGIN + 2 * LINE;
    if (!area.contains(Point(x, y)) || y < top) return std::nullopt;
    const size_t n = first + static_cast<size_t>((y - top) / LINE);
    if (n >= first + rows || n >= lines.size()) return std::nullopt;
    return n;
}

void ListPanel::draw(Surface& screen) {
    style.box(screen, area);
    const Point ul = area.getUpperLeft(), lr = area.getLowerRight();
    const int left = ul.getX() + MARGIN;
    // Cuts lines that are too wide inside the panel's edge; it must be cleared at the end, or
    // later drawing would be cut as well.
    screen.setClipRect(Rect(Point(ul.getX() + 4, ul.getY() + 4), Point(lr.getX() - 4, lr.getY() - 4)));
    const auto row = [&](int n) { return ul.getY() + MARGIN + LINE * n + LINE / 2; };
    screen.text(Point(left, row(0)), title, style.text, font, 0, -1);
    for (size_t i = first; i < lines.size() && i < first + rows; ++i) {
        const int y = row(2 + static_cast<int>(i - first));
        if (choosing && i == mark) {
            screen.bar(Rect(left - 6, y - LINE / 2, area.width() - 2 * MARGIN + 12, LINE), style.text);
            screen.text(Point(left, y), lines[i], style.face, font, 0, -1);
        } else if (!lines[i].empty()) {
            screen.text(Point(left, y), lines[i], style.text, font, 0, -1);
        }
    }
    std::string hint = choosing ? HINT_CHOOSE : HINT_READ;
    // The range is shown only when the lines do not all fit: "1–12 of 40. " before the hint.
    if (lines.size() > rows)
        hint = std::to_string(first + 1) + "–" + std::to_string(std::min(lines.size(), first + rows)) + " of " +
               std::to_string(lines.size()) + ". " + hint;
    screen.text(Point(left, row(3 + static_cast<int>(rows))), hint, style.text, font, 0, -1);
    screen.clearClipRect();
}

bool ListPanel::handle(const SDL_Event& event) {
    const long page = static_cast<long>(rows);
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        case SDLK_UP: moveBy(-1); break;
        case SDLK_DOWN: moveBy(1); break;
        case SDLK_PAGEUP: moveBy(-page); break;
        case SDLK_PAGEDOWN: moveBy(page); break;
        case SDLK_HOME: moveBy(-static_cast<long>(lines.size())); break;
        case SDLK_END: moveBy(static_cast<long>(lines.size())); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // On an empty list, or one only read, Return closes without a choice.
            if (choosing && !lines.empty()) opened = mark;
            open = false;
            break;
        case SDLK_ESCAPE: open = false; break;
        default: break;
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button.button == SDL_BUTTON_WHEELUP) moveBy(-3);
        else if (event.button.button == SDL_BUTTON_WHEELDOWN) moveBy(3);
        else if (event.button.button == SDL_BUTTON_LEFT && choosing) {
            const std::optional<size_t> line = lineAt(event.button.x, event.button.y);
            const Uint32 now = SDL_GetTicks();
            // The line must be tested first: two presses outside the lines are both null and would
            // compare equal. The unsigned difference stays right when the tick count wraps.
            if (line && line == lastPressed && now - lastPress <= DOUBLE_CLICK_MS) {
                opened = line;
                // The panel stays open until the button is up, so that it takes the release
                // itself.
                closeOnRelease = true;
            } else if (line) {
                mark = *line;
            }
            // Stored even when null, so a press elsewhere breaks up a double click.
            lastPressed = line;
            lastPress = now;
        }
    } else if (event.type == SDL_MOUSEBUTTONUP && closeOnRelease) {
        open = false;
    }
    return open;
}
