#pragma once
// The game's record as a tree (record/): the position on screen is one of
// its nodes, and the game played is the path to it. Nodes are never taken
// away: a take back or a step back only moves the node on screen, and a
// move played where the tree goes on with another becomes a variation
// after it, the moves there before staying the continuation. The record
// on disk is always the whole tree.

#include <string>
#include <vector>

#include "game/sgfrecord.h"
#include "gametypes/move.h"
#include "record/sgftree.h"

class GameTree {
public:
    // A new game's tree: a root of the header's facts.
    void start(const RecordHeader& header);
    // A record opened: its whole tree, at the end of its main line.
    void open(SgfTree opened);

    const SgfTree& tree() const { return record; }
    SgfNodeId current() const { return node; }
    // The moves and passes from the root to a node. Setup stones of a node
    // below the root are not played: the start position is the root's.
    std::vector<Move> movesTo(SgfNodeId at) const;
    // Who is to move at a node.
    bool blackToMove(SgfNodeId at) const;

    // A move played at the node on screen: on to its child that holds the
    // move, or to a new one after those there, which gets the mover's clock.
    void play(const Move& move, const MoveTime& time);
    // Shows another node. The line on screen, which forward() follows,
    // stays while the node is on it.
    void goTo(SgfNodeId at);
    // The node before the one on screen (none at the root), and the one
    // after it along the line on screen, else its main line (none at a leaf).
    SgfNodeId back() const { return record.parent(node); }
    // The last node of the line on screen: forward() leads there.
    SgfNodeId lineEnd() const;
    SgfNodeId forward() const;

    // Sets properties of a node, its others kept (the analysis's values).
    void annotate(SgfNodeId at, const std::vector<SgfProperty>& properties);
    // A fact of the root: the result (RE), the komi played (KM); empty: none.
    void setRootText(const std::string& id, const std::string& text);
    bool hasMoves() const { return record.children(record.root()).size() > 0; }
    std::string text() const;

private:
    bool onLine(SgfNodeId at) const;  // 'at' is 'tip' or before it

    SgfTree record;
    SgfNodeId node = record.root();
    SgfNodeId tip = record.root();  // the last node of the line on screen
};
