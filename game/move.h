#pragma once
// One move of a game's history.

#include "game/vertex.h"

struct Move {
    Vertex vertex;  // the invalid vertex for a pass
    bool black;
};
