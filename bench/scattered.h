#pragma once
// The points of a 19 x 19 board in a scattered order (a fixed permutation),
// so that moves played in it spread over the board as a game's do.
#include <numeric>
#include <vector>

#include "gametypes/vertex.h"

inline std::vector<Vertex> scatteredMoves() {
    std::vector<int> order(361);
    std::iota(order.begin(), order.end(), 0);
    for (int i = 360; i > 0; --i) std::swap(order[i], order[(i * 7919 + 13) % (i + 1)]);
    std::vector<Vertex> moves;
    for (int p : order) moves.emplace_back(p / 19, p % 19);
    return moves;
}
