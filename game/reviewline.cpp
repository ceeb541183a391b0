/*
 * Answers questions about the line on screen by following parent links up from the node shown or
 * from the line's end; the tree is not changed. A node without a move, such as a setup node,
 * counts under the move number before it, so one position can have several nodes.
 */
#include "game/reviewline.h"

#include <algorithm>

#include "record/sgfinfo.h"
#include "record/sgfposition.h"

size_t lineLength(const GameTree& tree) { return static_cast<size_t>(sgfMoveNumber(tree.tree(), tree.lineEnd())); }

SgfNodeId nodeAtMove(const GameTree& tree, size_t moves) {
    const SgfTree& t = tree.tree();
    const bool back = moves <= static_cast<size_t>(sgfMoveNumber(t, tree.current()));
    // Going back from the node shown needs no walk from the end. From a line end at move 180,
    // asking for 37 climbs past move 38 and stops at the last node numbered 37; asking for 200
    // gives the end itself.
    SgfNodeId at = back ? tree.current() : tree.lineEnd();
    // Counted down on the way up: one walk, not one to the root a node.
    for (size_t n = static_cast<size_t>(sgfMoveNumber(t, at)); at != t.root() && n > moves; at = t.parent(at))
        if (sgfMove(t, at)) --n;
    return at;
}

std::vector<SgfNodeId> lineNodes(const GameTree& tree) {
    const SgfTree& t = tree.tree();
    std::vector<SgfNodeId> path;
    for (SgfNodeId at = tree.lineEnd(); at.isValid(); at = t.parent(at)) path.push_back(at);
    std::vector<SgfNodeId> nodes{t.root()};
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        // The root never opens a new entry, so index 0 is the start position. Root, setup, move 1,
        // comment, move 2 gives setup, comment, move 2.
        if (at != path.rbegin() && sgfMove(t, *at)) nodes.push_back(*at);
        else nodes.back() = *at;  // the last node of the same move number stands for it
    }
    return nodes;
}

SgfNodeId nextVariation(const GameTree& tree) {
    const SgfTree& t = tree.tree();
    const SgfNodeId node = tree.current();
    if (node == t.root()) return node;
    const std::vector<SgfNodeId>& siblings = t.children(t.parent(node));
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    // An only child is also the first, so it comes back itself.
    return at + 1 == siblings.end() ? siblings.front() : *(at + 1);
}

std::vector<Move> otherMoves(const GameTree& tree) {
    std::vector<Move> others;
    const std::vector<SgfNodeId>& next = tree.tree().children(tree.current());
    for (size_t n = 1; n < next.size(); ++n)
        if (const auto move = sgfMove(tree.tree(), next[n])) others.push_back(*move);
    return others;
}

std::string shownComment(const GameTree& tree) {
    const SgfTree& t = tree.tree();
    std::string text;
    for (SgfNodeId at = tree.current(); at.isValid(); at = t.parent(at)) {
        const std::string own = sgfComment(t, at);
        // The walk goes upwards, so each earlier comment is put in front and the root's comes
        // first.
        if (!own.empty()) text = own + (text.empty() ? "" : "\n\n" + text);
        if (sgfMove(t, at)) break;  // a move's own comment alone
    }
    return text;
}
