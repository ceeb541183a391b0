#pragma once
// What stepping through a game reads of its tree: the line on screen (the
// path to the node shown and on along GameTree::forward to its end), the
// node of any move of it, the variations beside it, the comment shown.

#include <string>
#include <vector>

#include "game/gametree.h"

// The moves (passes included) of the line on screen.
size_t lineLength(const GameTree& tree);
// The node of the line after 'moves' moves, kept within the line.
SgfNodeId nodeAtMove(const GameTree& tree, size_t moves);
// The node of each position of the line, as nodeAtMove gives it (index:
// the moves to it), in one walk.
std::vector<SgfNodeId> lineNodes(const GameTree& tree);
// The next variation of the move on screen (its next sibling, the first
// after the last); the node on screen when it has none.
SgfNodeId nextVariation(const GameTree& tree);
// The moves the tree plays at the position on screen beside the first
// variation's: where the other variations go.
std::vector<Move> otherMoves(const GameTree& tree);
// The comment of the node on screen; before the first move, those of the
// root and its setup nodes too.
std::string shownComment(const GameTree& tree);
