/*
 * Draws the rows of settings as a centred box and lets keys and clicks step through their choices.
 * The rectangles are worked out from the panel's area each time, and draw and handle both use
 * them, so what is drawn and what can be clicked stay in step. Input changes only the panel's own
 * copy of the rows, the selected row and the two flags. Once handle returns false, accepted tells
 * whether to read the rows back through getRows.
 */
#include "app/optionspanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 560;
constexpr int ROW = 40;
constexpr int TOP = 64;     // the title above the rows
constexpr int BOTTOM = 96;  // the note and the buttons below them
constexpr int VALUE_X = 190;
constexpr int ARROW = 36;   // the "<" end of a value, which goes back
constexpr int NOTE_LINE = 24;

// 'text' cut at blanks into lines no wider than 'width' (a word wider stays whole).
std::vector<std::string> wrapped(const std::string& text, const TTFont& font, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        // The search starts after 'at', so each word but the first keeps the blank before it and
        // the loop moves on by at least one character: "a bc" gives "a", then " bc".
        const size_t end = std::min(text.find(' ', at + 1), text.size());
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && font.width(line + word) > width) {
            lines.push_back(line);
            // The blank that parted the two words is dropped, so the new line starts flush left.
            line = word.substr(word[0] == ' ' ? 1 : 0);
        } else {
            line += word;
        }
        at = end;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Both fonts are made from style.fontFile after s has been moved into style. Members are
// initialised in the order the class declares them, so style has to stay declared above the fonts.
OptionsPanel::OptionsPanel(std::vector<OptionRow> r, PanelStyle s, int screenWidth, int screenHeight,
                           std::vector<std::string> n)
    : rows(std::move(r)), note(std::move(n)), style(std::move(s)), font(style.fontFile, 20), noteFont(style.fontFile, 13) {
    // The height grows with the content: 10 rows and a note of 2 lines make 64 + 400 + 48 + 96 =
    // 608.
    const int height = TOP + ROW * static_cast<int>(rows.size()) + NOTE_LINE * static_cast<int>(note.size()) + BOTTOM;
    area = Rect((screenWidth - WIDTH) / 2, (screenHeight - height) / 2, WIDTH, height);
}

Rect OptionsPanel::rowRect(size_t i) const {
    const Point ul = area.getUpperLeft();
    return Rect(ul.getX() + 12, ul.getY() + TOP + ROW * static_cast<int>(i), WIDTH - 24, ROW);
}

Rect OptionsPanel::valueRect(size_t i) const {
    const Rect row = rowRect(i);
    return Rect(row.getUpperLeft().getX() + VALUE_X, row.getUpperLeft().getY() + 4, row.width() - VALUE_X - 4, ROW - 8);
}

Rect OptionsPanel::okRect() const {
    const Point lr = area.getLowerRight();
    return Rect(lr.getX() - 280, lr.getY() - 50, 120, 36);
}

Rect OptionsPanel::cancelRect() const {
    const Point lr = area.getLowerRight();
    return Rect(lr.getX() - 144, lr.getY() - 50, 120, 36);
}

void OptionsPanel::change(size_t row, int by) {
    OptionRow& r = rows[row];
    const size_t n = r.choices.size();
    // Wraps at both ends. The n is added before taking 1 away because the index is unsigned: of 3
    // choices, one back from 0 is (0 + 3 - 1) % 3 = 2. A row without choices would divide by zero.
    r.chosen = by > 0 ? (r.chosen + 1) % n : (r.chosen + n - 1) % n;
}

void OptionsPanel::drawButton(Surface& screen, const Rect& r, const char* label) {
    style.frame(screen, r, 2);
    const Point ul = r.getUpperLeft();
    screen.text(Point(ul.getX() + r.width() / 2, ul.getY() + r.height() / 2), label, style.text, font, 0, 0);
}

void OptionsPanel::draw(Surface& screen) {
    style.box(screen, area);
    const Point ul = area.getUpperLeft();
    screen.text(Point(ul.getX() + WIDTH / 2, ul.getY() + TOP / 2), "Options", style.text, font, 0, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect row = rowRect(i), value = valueRect(i);
        const int y = row.getUpperLeft().getY() + ROW / 2;
        if (i == selected) style.frame(screen, row, 1);
        std::string label = rows[i].label;
        if (rows[i].atNextStart) label += " *";
        screen.text(Point(row.getUpperLeft().getX() + 12, y), label, style.text, font, 0, -1);
        style.frame(screen, value, 1);
        const int l = value.getUpperLeft().getX(), r = value.getLowerRight().getX();
        screen.text(Point(l + ARROW / 2, y), "<", style.text, font, 0, 0);
        screen.text(Point(r - ARROW / 2, y), ">", style.text, font, 0, 0);
        const std::string& shown = rows[i].choices[rows[i].chosen].shown;
        // The text has the value's width less an arrow's room at each end; a longer one is drawn
        // in the small font, which may still be too wide.
        const bool fits = font.width(shown) <= r - l - 2 * ARROW;
        screen.text(Point((l + r) / 2, y), shown, style.text, fits ? font : noteFont, 0, 0);
    }
    const Point lr = area.getLowerRight();
    // The index one past the last row gives the place just below the rows, where the note begins.
    const int noteTop = rowRect(rows.size()).getUpperLeft().getY() + NOTE_LINE / 2;
    for (size_t i = 0; i < note.size(); ++i)
        screen.text(Point(ul.getX() + 24, noteTop + NOTE_LINE * static_cast<int>(i)), note[i], style.text, font, 0, -1);
    // A preset that is not installed can be stepped onto, so that its needs can be read here;
    // changedRows then ignores it. Indexing by selected needs at least one row.
    const std::string& missing = rows[selected].choices[rows[selected].chosen].unavailable;
    if (missing.empty()) {
        screen.text(Point(ul.getX() + 24, lr.getY() - 74), "Changes hold from New; * from the next start.", style.text,
                    font, 0, -1);
    } else {
        // What to install is the wrapper's own line, often longer than the panel is wide.
        const std::vector<std::string> lines = wrapped("Not installed: " + missing, noteFont, WIDTH - 48);
        // Two lines, at 82 and 66 above the bottom edge, are all that fits over the buttons, which
        // start at 50; further lines are not shown.
        for (size_t i = 0; i < lines.size() && i < 2; ++i)
            screen.text(Point(ul.getX() + 24, lr.getY() - 82 + 16 * int(i)), lines[i], style.text, noteFont, 0, -1);
    }
    drawButton(screen, okRect(), "OK");
    drawButton(screen, cancelRect(), "Cancel");
}

bool OptionsPanel::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
        // Adding the size first keeps the unsigned index from going below zero, so Up on the first
        // row goes to the last.
        case SDLK_UP: selected = (selected + rows.size() - 1) % rows.size(); break;
        case SDLK_DOWN: selected = (selected + 1) % rows.size(); break;
        case SDLK_LEFT: change(selected, -1); break;
        case SDLK_RIGHT: change(selected, 1); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: ok = true; open = false; break;
        case SDLK_ESCAPE: open = false; break;
        default: break;
        }
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
        const Point at(event.button.x, event.button.y);
        if (okRect().contains(at) || cancelRect().contains(at)) {
            // A click on Cancel leaves ok false, as Escape does.
            ok = okRect().contains(at);
            open = false;
        }
        // Testing open keeps the click that closed the panel from changing a row as well.
        for (size_t i = 0; open && i < rows.size(); ++i) {
            if (!rowRect(i).contains(at)) continue;
            selected = i;
            const Rect value = valueRect(i);
            // The leftmost 36 pixels of the value step back and all the rest steps forward, its
            // text included. A click on the label only selects the row.
            if (value.contains(at)) change(i, at.getX() < value.getUpperLeft().getX() + ARROW ? -1 : 1);
        }
    }
    return open;
}
