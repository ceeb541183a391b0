#pragma once
// Turns a press and a release on the same board point into a board click.
// The board view decides which point, if any, lies under the mouse.

#include "app/widget.h"
#include "gametypes/vertex.h"

class Datafile;

class SDL_Board : public Widget {
public:
    SDL_Board(Widget* parent, const Rect& area, Datafile* datafile);

    bool handleEvent(SDL_Event& event) override;

private:
    Datafile* datafile;
    bool armed = false;
    Vertex pressedVertex;
};
