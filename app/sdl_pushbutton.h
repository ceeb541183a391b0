#pragma once
// A push button drawn by the board view, up or pressed.

#include "app/pushbutton.h"

class Datafile;

class SDL_PushButton : public PushButton {
public:
    SDL_PushButton(Widget* parent, const Rect& area, unsigned char number, Datafile* datafile);

    void pressButton() override;
    void releaseButton() override;

private:
    unsigned char buttonNumber;
    Datafile* datafile;
};
