/*
 * Passes each press and release on to the board view, which tells the buttons apart by their
 * number.
 */
#include "app/sdl_pushbutton.h"

#include "board/datafile.h"

SDL_PushButton::SDL_PushButton(Widget* parent, const Rect& a, unsigned char n, Datafile* d)
    : PushButton(parent, a, n), buttonNumber(n), datafile(d) {}

void SDL_PushButton::pressButton() { datafile->pressButton(buttonNumber); }

void SDL_PushButton::releaseButton() { datafile->releaseButton(buttonNumber); }
