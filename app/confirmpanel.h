#pragma once
// A question over the dimmed board that Return or Y answers yes and Escape
// (or a click) no; other keys are not taken for an answer.

#include <string>
#include <vector>

#include "app/textpanel.h"

class ConfirmPanel : public TextPanel {
public:
    using TextPanel::TextPanel;

    bool handle(const SDL_Event& event) override;
    bool confirmed() const { return yes; }

private:
    bool yes = false;
    bool pressed = false;
};
