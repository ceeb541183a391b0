#pragma once
// A button that follows a press begun on it, shows itself pressed while the
// pointer stays on it, and reports its number when released over it.

#include "app/widget.h"

class PushButton : public Widget {
public:
    PushButton(Widget* parent, const Rect& area, unsigned char number);

    bool handleEvent(SDL_Event& event) override;
    virtual void pressButton() {}
    virtual void releaseButton() {}

private:
    unsigned char number;
    bool pressed = false;
    bool tracking = false;
};
