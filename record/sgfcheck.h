#pragma once
// What the program needs of a game tree to play it: a game of Go on a
// board it plays, each move and setup stone a point of that board (or a
// pass), one move a node, a side in each PL, numbers in the clock's
// properties. Anything else a record holds is kept, unread.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "record/sgftree.h"

// For each node, by index, where each of its properties begins.
using SgfPlaces = std::vector<std::vector<std::size_t>>;

struct SgfFault {
    std::size_t at;  // from 'places'
    std::string what;
};

// The first fault, in the order of the nodes and their properties.
std::optional<SgfFault> checkSgfTree(const SgfTree& tree, const SgfPlaces& places);
