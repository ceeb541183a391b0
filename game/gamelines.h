#pragma once
// Every line a game has had, as a tree of its moves: the record it was
// opened from (its variations, comments and other properties kept) and
// every move played since, taken back or not. Nodes are never removed, so
// taking back or playing on from an earlier move leaves what was played as
// a variation. One node is the position on screen.

#include <string>
#include <vector>

#include "game/sgfrecord.h"
#include "gametypes/move.h"
#include "record/sgftree.h"

class GameLines {
public:
    // A new game on a board of 'size' lines.
    explicit GameLines(unsigned char size = 19);
    // A record's tree, its main line's end on screen.
    explicit GameLines(SgfTree record);

    const SgfTree& tree() const { return lines; }
    SgfNodeId shown() const { return node; }
    // The moves (passes included) from the start to a node.
    std::vector<Move> movesTo(SgfNodeId n) const;
    // The node on screen is the one these moves lead to; moves the tree
    // lacks are added, each a new variation where others were played.
    void follow(const std::vector<Move>& moves);
    // Shows a node of the tree.
    void show(SgfNodeId n) { node = n; }

    // The line through the node on screen: its moves to the end of the
    // first variation after it.
    SgfNodeId lineEnd() const;
    size_t lineLength() const;
    // The node of each position of that line, as onLine gives it (index: the moves to it).
    std::vector<SgfNodeId> lineNodes() const;
    // The node of that line after 'moves' moves (kept within the line).
    SgfNodeId onLine(size_t moves) const;
    // The next variation of the move on screen (its next sibling, the
    // first after the last); the node itself when it has none.
    SgfNodeId nextVariation() const;
    // The moves played from the position on screen beside the line's own
    // next move: the other variations.
    std::vector<Move> otherMoves() const;
    // Sets properties of a node, its others kept (the analysis's values);
    // the record is written whole from then on.
    void annotate(SgfNodeId n, const std::vector<SgfProperty>& properties);
    // The comment of the node on screen; at the start, the root's too.
    std::string comment() const;

    // The record's text: the header's root, every line, and the clock at
    // each move of 'current' (the moves on screen). A game of one line
    // begun here is written as sgfText writes it.
    std::string text(const RecordHeader& header, const std::vector<MoveTime>& times) const;

private:
    // The node itself, or the last of the move-less nodes that follow it as first variations.
    SgfNodeId afterMoveless(SgfNodeId at) const;

    SgfTree lines;
    SgfNodeId node;
    bool fromRecord = false;
    bool annotated = false;
};
