#pragma once
// The positions of a game tree, as the moves and setup that lead to them:
// the model knows no rule and never captures; whoever plays the moves
// (a referee engine) finds the stones. The reader made sure every move and
// setup point lies on the board of the root's SZ.

#include <optional>
#include <vector>

#include "gametypes/move.h"
#include "record/sgftree.h"

// One thing done to the board on the way to a position.
struct SgfStep {
    enum Kind : unsigned char { MOVE, ADD_BLACK, ADD_WHITE, ADD_EMPTY };
    Kind kind;
    Vertex vertex;  // the invalid vertex for a pass (a MOVE only)
    bool black;     // a MOVE's colour; for setup, whether the stone is black (ADD_BLACK)
    SgfNodeId node;  // where it was read
};

struct SgfPath {
    unsigned char size = 19;
    std::vector<SgfNodeId> nodes;  // the root first, the node last
    // In order: each node's setup (AB, AW, AE in the order written, one
    // step per point, a rectangle of points row by row), then its move.
    std::vector<SgfStep> steps;
    bool blackToMove = true;  // after the node
};

// The board size of the root's SZ: 19 without one.
unsigned char sgfBoardSize(const SgfTree& tree);

// The move of a node (B or W, a pass as "" or, up to 19 lines, "tt").
std::optional<Move> sgfMove(const SgfTree& tree, SgfNodeId node);

// Who moves after a node: its PL, else the other side of its move, else
// as after its parent. At the root without PL or move, white where it
// holds black setup stones and a handicap (HA of 2 or more), else black.
bool sgfBlackToMove(const SgfTree& tree, SgfNodeId node);

SgfPath sgfPath(const SgfTree& tree, SgfNodeId node);

// The root and its first child, the first child of that... to the end.
std::vector<SgfNodeId> sgfMainLine(const SgfTree& tree);
// The last node of the main line.
SgfNodeId sgfMainLineEnd(const SgfTree& tree);

// The moves (passes included) from the root to the node, the node's own
// counted: 0 at the root.
int sgfMoveNumber(const SgfTree& tree, SgfNodeId node);

// The child of 'parent' that holds the move (a pass equals a pass however
// written), or no node.
SgfNodeId sgfFindMove(const SgfTree& tree, SgfNodeId parent, const Move& move);
// That child, or a new one holding the move as the last variation. The
// move must lie on the board (checked).
SgfNodeId sgfAddMove(SgfTree& tree, SgfNodeId parent, const Move& move);
