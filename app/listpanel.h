#pragma once
// A panel of lines under a title that scrolls: the saved games, where one
// line is chosen (Up and Down or a click pick it, Return or a double click
// opens it), and a long comment, which is only read. Up, Down, Page Up,
// Page Down, Home, End and the mouse wheel move through the lines; Escape
// leaves (and Return, where nothing is to be chosen).

#include <optional>
#include <string>
#include <vector>

#include "app/panel.h"

class ListPanel : public Panel {
public:
    ListPanel(std::string title, std::vector<std::string> lines, bool choosing, PanelStyle style, int screenWidth,
              int screenHeight);

    void draw(Surface& screen) override;
    bool handle(const SDL_Event& event) override;

    // The line opened, once the panel has closed on one.
    std::optional<size_t> chosen() const { return opened; }
    // The first line shown and, where lines are chosen, the line marked.
    size_t firstShown() const { return first; }
    size_t marked() const { return mark; }
    size_t rowsShown() const { return rows; }

private:
    void moveBy(long by);
    // The row under a point of the screen, if it shows a line.
    std::optional<size_t> lineAt(int x, int y) const;

    std::string title;
    std::vector<std::string> lines;
    bool choosing;
    PanelStyle style;
    TTFont font;
    Rect area;
    size_t rows = 1;   // lines the panel has room for
    size_t first = 0;  // the line at the top
    size_t mark = 0;
    std::optional<size_t> opened;
    bool open = true;
    bool closeOnRelease = false;  // the press that closes it: its release reaches no button
    Uint32 lastPress = 0;
    std::optional<size_t> lastPressed;
};

// The wrapped lines of a text as the panel would show them.
std::vector<std::string> panelLines(const std::string& text, const PanelStyle& style, int screenWidth);
