#pragma once
// One move of a game as it was played: a stone or a pass.

#include "gametypes/vertex.h"

struct Move {
    Vertex vertex;  // the invalid vertex for a pass
    bool black;
};
