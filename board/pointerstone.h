#pragma once
// The stone under the pointer: a translucent stone of the side to move on
// the empty point the pointer is over, before the click that plays it. The
// view's pixels under it are kept, so moving away restores the board
// exactly. It must be taken away (clear) before the view draws anything
// beneath it.

#include "board/keptpixels.h"
#include "gametypes/vertex.h"

class Datafile;

class PointerStone {
public:
    // How much of the stone shows over the board, 255 being opaque.
    static constexpr Uint8 ALPHA = 128;

    explicit PointerStone(Datafile& view) : view(view) {}

    // Shows the stone of 'black' at 'v', or none when 'v' is not a point;
    // draws only when that differs from what is shown.
    void show(const Vertex& v, bool black);
    void clear();
    const Vertex& at() const { return point; }

private:
    Datafile& view;
    KeptPixels under;
    Vertex point;
    bool black = true;
};
