/*
 * Turns the nodes of a tree into what a board needs: its size, the moves and setup as steps, and
 * the side to move. Points read from the record go through pointOf, measured against the root's
 * SZ, and whatever depends on earlier play follows the parent links up to the root. sgfPath brings
 * these together and reverses that walk, so its steps can be played from first to last. Only
 * sgfAddMove changes the tree.
 */
#include "record/sgfposition.h"

#include <algorithm>

#include "core/check.h"
#include "record/sgfpoint.h"
#include "record/sgfvalue.h"

unsigned char sgfBoardSize(const SgfTree& tree) {
    // Without a colon find gives npos, and substr then takes the whole value.
    const std::string sz = tree.value(tree.root(), "SZ");
    // The reader took only a size it plays, perhaps written twice ("9:9").
    return sz.empty() ? 19 : static_cast<unsigned char>(std::stoi(sz.substr(0, sz.find(':'))));
}

namespace {

// A pass leaves the default, invalid vertex. "tt" is column 19 counted from 0, so from 20 lines up
// it is a real point and is parsed like the others. A value that names no point fails the check,
// since the reader has already refused such records.
Vertex pointOf(const std::string& value, unsigned char size) {
    Vertex v;
    if (!value.empty() && !(value == "tt" && size <= 19)) VOREL_CHECK(parseSgfPoint(value, size, v));
    return v;
}

// The first B or W in property order decides both the point and the colour.
std::optional<Move> moveOf(const SgfTree& tree, SgfNodeId node, unsigned char size) {
    for (const SgfProperty& p : tree.properties(node))
        if (p.id == "B" || p.id == "W") return Move{pointOf(p.values.front(), size), p.id == "B"};
    return std::nullopt;
}

std::optional<bool> playerOf(const SgfTree& tree, SgfNodeId node) {
    const std::string pl = tree.value(node, "PL");
    if (pl.empty()) return std::nullopt;
    return pl == "B" || pl == "b";
}

bool rootBlackToMove(const SgfTree& tree) {
    const SgfNodeId root = tree.root();
    if (const auto pl = playerOf(tree, root)) return *pl;
    if (const auto move = moveOf(tree, root, sgfBoardSize(tree))) return !move->black;
    // A handicap game without PL: black's stones are set, white moves.
    const auto ha = sgfNumber(tree.value(root, "HA"));
    // Both conditions are needed: HA[2] without AB stones leaves black to move.
    return !(ha && *ha >= 2 && tree.find(root, "AB"));
}

// The node's setup, in the order written, one step per point.
void addSetup(const SgfTree& tree, SgfNodeId node, unsigned char size, std::vector<SgfStep>& steps) {
    for (const SgfProperty& p : tree.properties(node)) {
        const SgfStep::Kind kind = p.id == "AB"   ? SgfStep::ADD_BLACK
                                   : p.id == "AW" ? SgfStep::ADD_WHITE
                                   : p.id == "AE" ? SgfStep::ADD_EMPTY
                                                  : SgfStep::MOVE;
        // MOVE stands here for every property that is not setup.
        if (kind == SgfStep::MOVE) continue;
        for (const std::string& value : p.values) {
            const size_t colon = value.find(':');
            const Vertex a = pointOf(value.substr(0, colon), size);
            // A single point is a rectangle whose corners are equal. On 9 lines "ba:cb" covers
            // rows 8 and 7 and columns 1 and 2, four steps in all; the min and max below let the
            // corners come in either order.
            const Vertex b = colon == std::string::npos ? a : pointOf(value.substr(colon + 1), size);
            // Rows from the top of the board, as the letters count them.
            for (int r = std::max(a.row(), b.row()); r >= std::min(a.row(), b.row()); --r)
                for (int c = std::min(a.col(), b.col()); c <= std::max(a.col(), b.col()); ++c)
                    steps.push_back({kind, Vertex(static_cast<unsigned char>(r), static_cast<unsigned char>(c)),
                                     kind == SgfStep::ADD_BLACK, node});
        }
    }
}

}  // namespace

std::optional<Move> sgfMove(const SgfTree& tree, SgfNodeId node) { return moveOf(tree, node, sgfBoardSize(tree)); }

bool sgfBlackToMove(const SgfTree& tree, SgfNodeId node) {
    // The loop stops short of the root, where the handicap rule applies as well.
    for (; node != tree.root(); node = tree.parent(node)) {
        if (const auto pl = playerOf(tree, node)) return *pl;
        if (const auto move = sgfMove(tree, node)) return !move->black;
    }
    return rootBlackToMove(tree);
}

SgfPath sgfPath(const SgfTree& tree, SgfNodeId node) {
    SgfPath path;
    path.size = sgfBoardSize(tree);
    for (SgfNodeId n = node; n.isValid(); n = tree.parent(n)) path.nodes.push_back(n);
    std::reverse(path.nodes.begin(), path.nodes.end());
    for (SgfNodeId n : path.nodes) {
        // Setup goes in before the node's move even where the record writes the move first.
        addSetup(tree, n, path.size, path.steps);
        if (const auto move = moveOf(tree, n, path.size))
            path.steps.push_back({SgfStep::MOVE, move->vertex, move->black, n});
    }
    path.blackToMove = sgfBlackToMove(tree, node);
    return path;
}

std::vector<SgfNodeId> sgfMainLine(const SgfTree& tree) {
    std::vector<SgfNodeId> line = {tree.root()};
    while (!tree.children(line.back()).empty()) line.push_back(tree.children(line.back()).front());
    return line;
}

SgfNodeId sgfMainLineEnd(const SgfTree& tree) {
    SgfNodeId node = tree.root();
    while (!tree.children(node).empty()) node = tree.children(node).front();
    return node;
}

int sgfMoveNumber(const SgfTree& tree, SgfNodeId node) {
    int moves = 0;
    // Nodes with setup or comments alone add nothing to the count.
    for (; node.isValid(); node = tree.parent(node))
        if (sgfMove(tree, node)) ++moves;
    return moves;
}

SgfNodeId sgfFindMove(const SgfTree& tree, SgfNodeId parent, const Move& move) {
    const unsigned char size = sgfBoardSize(tree);
    for (SgfNodeId child : tree.children(parent)) {
        const auto held = moveOf(tree, child, size);
        // Passes match each other because pointOf gives the invalid vertex for both spellings.
        if (held && held->black == move.black && held->vertex == move.vertex) return child;
    }
    return SgfNodeId();
}

SgfNodeId sgfAddMove(SgfTree& tree, SgfNodeId parent, const Move& move) {
    const SgfNodeId found = sgfFindMove(tree, parent, move);
    // Playing a move that is already there leaves the tree unchanged and follows the existing
    // variation.
    if (found.isValid()) return found;
    const unsigned char size = sgfBoardSize(tree);
    VOREL_CHECK(!move.vertex.isValid() || (move.vertex.row() < size && move.vertex.col() < size));
    // A pass is written as the empty value, which pointOf reads as a pass on every board size.
    const std::string point = move.vertex.isValid() ? sgfPoint(move.vertex, size) : "";
    return tree.addChild(parent, {{move.black ? "B" : "W", {point}}});
}
