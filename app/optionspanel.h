#pragma once
// The Options panel: the settings of the next game, one row each. Up and
// Down pick a row, Left and Right (or a click on its value, on "<" to go
// back) change it, Return or OK accepts, Escape or Cancel leaves
// everything as it was. A note (why the choices last tried were refused)
// shows below the rows.

#include <string>
#include <vector>

#include "app/optionrows.h"
#include "app/panel.h"

class OptionsPanel : public Panel {
public:
    OptionsPanel(std::vector<OptionRow> rows, PanelStyle style, int screenWidth, int screenHeight,
                 std::vector<std::string> note = {});

    void draw(Surface& screen) override;
    bool handle(const SDL_Event& event) override;

    bool accepted() const { return ok; }
    const std::vector<OptionRow>& getRows() const { return rows; }

private:
    Rect rowRect(size_t i) const;
    Rect valueRect(size_t i) const;
    Rect okRect() const;
    Rect cancelRect() const;
    void change(size_t row, int by);
    void drawButton(Surface& screen, const Rect& r, const char* label);

    std::vector<OptionRow> rows;
    std::vector<std::string> note;
    PanelStyle style;
    TTFont font;
    TTFont noteFont;  // what a preset that is not installed needs, a long line
    Rect area;
    size_t selected = 0;
    bool ok = false;
    bool open = true;
};
